// The exports that keep no state, called from several threads at once,
// each thread on strings and buffers of its own: every call must give what
// it gives on one thread.  Under ThreadSanitizer this also shows any shared
// state that one of them touches.  (The Korean build's per-thread byte
// tokenizer has its own test beside the tokenizer's.)
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/rendezvous.h"
#include "wordloom.h"

namespace {

using namespace std::string_literals;

// Each job makes its own copies, runs one export and gives back what it
// wrote and returned, as bytes.
struct job {
    const char *name;
    std::function<std::string()> run;
};

std::string number(long v) { return std::to_string(v); }

// Runs f on a private copy of text and gives back the copy and the offset
// of the pointer returned (or "null").
std::string in_place(const std::string &text, char *(*f)(char *) noexcept)
{
    std::string s = text;
    const char *r = f(s.data());
    return s + '|' + (r == nullptr ? "null"s : number(r - s.data()));
}

std::string into_buffer(const std::string &text, void (*f)(const char *, char *) noexcept)
{
    std::string out(text.size() + 1, '#');
    f(text.c_str(), out.data());
    return out;
}

const std::string mixed = "C:\\dir\x95\x5c\\File.Txt \x82\xa0\x82\x60 abc, \"def\". Is it? Yes! don't 3.14";
const std::string euc = "ab\xa4\xa2\xa5\xa2\xc9\xbd x";
const std::string jis = "a\x1b$B\x24\x22\x46\x7c\x1b(Bbc";

std::vector<job> jobs()
{
    std::vector<job> j = {
        {"identity", [] { return number(CwExType()) + number(GetExDllVersion()); }},
        {"GetLanguage",
         [] {
             std::string b(8, '#');
             GetLanguage(b.data());
             return b;
         }},
        {"mbstrconv", [] { return in_place(mixed, mbstrconv); }},
        {"positions",
         [] {
             std::string r;
             for (int n = -1; n <= static_cast<int>(mixed.size()); ++n)
                 r += number(is_nth_kanji(n, mixed.c_str())) + number(is_nth_kanji2(n, mixed.c_str())) +
                      number(kpl_nthctype(n, mixed.c_str()));
             return r;
         }},
        {"mbstrupr", [] { return in_place(mixed, mbstrupr); }},
        {"mbstrlwr", [] { return in_place(mixed, mbstrlwr); }},
        {"mbstrrev", [] { return in_place(mixed, mbstrrev); }},
        {"comparisons",
         [] {
             const std::string other = "c:\\DIR\x95\x5c\\file";
             return number(mbstrcmp(mixed.c_str(), other.c_str())) + number(mbstricmp(mixed.c_str(), other.c_str())) +
                    number(mbstrncmp(mixed.c_str(), other.c_str(), 3)) +
                    number(mbstrnicmp(mixed.c_str(), other.c_str(), 12));
         }},
        {"mbstrstr", [] { return number(mbstrstr(mixed.c_str(), "\x82\x60 a") - mixed.c_str()); }},
        {"mbdelspace",
         [] {
             std::string out(mixed.size() + 8, '#');
             mbdelspace1(out.data(), ("  \x81\x40 " + mixed).c_str());
             std::string out3(mixed.size() + 8, '#');
             mbdelspace3(out3.data(), ("a \t  b" + mixed).c_str());
             return out + out3;
         }},
        {"getSF",
         [] {
             std::string r;
             for (int mode : {0, 1, 2})
                 r += number(getSF(mode, mixed.c_str()) - mixed.c_str());
             return r;
         }},
        {"wordcheck",
         [] {
             std::string r;
             for (int rule : {0, 1, 2, 3, 11, 33, 12})
                 r += number(wordcheck(rule, mixed.c_str(), 2, 3));
             return r;
         }},
        {"Rekkc",
         [] {
             std::string r;
             for (int code : {0, 1, 11, -9, -1, 2, -10, 12})
                 r += number(Rekkc(code, 1, 1, 20, 1, mixed.c_str(), "def"));
             return r;
         }},
        {"paths",
         [] {
             std::string ext(mixed.size() + 1, '#');
             GetExtension(mixed.c_str(), ext.data());
             return into_buffer(mixed, GetFilename) + into_buffer(mixed, GetDirectory) + ext;
         }},
        {"parse_filename",
         [] {
             std::string dir(1024, '#'), pattern(64, '#');
             std::string spec = "*.none-such";
             return number(parse_filename(dir.data(), pattern.data(), spec.data())) + dir + pattern + spec;
         }},
        {"euc2sjis", [] { return in_place(euc, euc2sjis); }},
        {"jis2sjis", [] { return in_place(jis, jis2sjis); }},
    };
    return j;
}

TEST(StatelessExports, GiveTheSameAnswersOnManyThreadsAtOnce)
{
    const std::vector<job> all = jobs();
    std::vector<std::string> expected;
    for (const job &j : all)
        expected.push_back(j.run());

    constexpr int threads = 4;
    constexpr int rounds = 50;
    test::rendezvous start(threads);
    std::vector<std::vector<std::string>> failures(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) {
                // Each thread goes through the jobs in its own order, so that
                // different exports overlap.
                for (std::size_t k = 0; k < all.size(); ++k) {
                    const std::size_t i = (k * (t + 1) + round) % all.size();
                    if (all[i].run() != expected[i])
                        failures[t].push_back(all[i].name);
                }
            }
        });
    }
    for (std::thread &w : workers)
        w.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_TRUE(failures[t].empty()) << "thread " << t << " first differed in " << failures[t].front();
}

}  // namespace
