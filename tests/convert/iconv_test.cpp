// euc2sjis and jis2sjis against the C library's iconv, over every JIS X
// 0208 character.
//
// The text starts out as EUC-JP and iconv converts it to Shift-JIS in one
// step, so no Shift-JIS to Unicode round trip is involved: the handful of
// characters whose Unicode values differ between the JIS and the Microsoft
// tables (0x815F, 0x8160, 0x8161, 0x817C, 0x8191, 0x8192, 0x81CA) come out
// of glibc's CP932 and SHIFT_JIS converters as the same bytes that the
// JIS arithmetic gives, since both accept either Unicode value.  None has
// to be left out; a character iconv cannot convert at all (a code JIS X
// 0208 leaves unassigned) is skipped.
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

constexpr int jis_x0208_characters = 6879;

class converter {
public:
    converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    converter(const converter &) = delete;
    converter &operator=(const converter &) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, with the closing shift sequence, or
    // nothing when any of it cannot be converted.
    std::optional<std::string> operator()(const std::string &input)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string in = input;
        std::string out(4 * in.size() + 16, '\0');
        char *in_at = in.data();
        std::size_t in_left = in.size();
        char *out_at = out.data();
        std::size_t out_left = out.size();
        if (iconv(cd_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
            iconv(cd_, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - out_left);
        return out;
    }

private:
    iconv_t cd_;
};

struct euc_character {
    std::string euc;
    std::string sjis;  // as iconv gives it
};

// Every EUC-JP pair that iconv converts to the target.
std::vector<euc_character> convertible_characters(converter &to_sjis)
{
    std::vector<euc_character> characters;
    for (int row = 0xA1; row <= 0xFE; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            const std::string euc{static_cast<char>(row), static_cast<char>(cell)};
            if (const std::optional<std::string> sjis = to_sjis(euc))
                characters.push_back({euc, *sjis});
        }
    }
    return characters;
}

const char *const targets[] = {"CP932", "SHIFT_JIS"};

TEST(IconvDifferential, EveryEucPairGivesIconvsBytes)
{
    for (const char *target : targets) {
        SCOPED_TRACE(target);
        converter to_sjis(target, "EUC-JP");
        if (!to_sjis.ok())
            GTEST_SKIP() << "iconv cannot convert EUC-JP to " << target;
        const std::vector<euc_character> characters = convertible_characters(to_sjis);
        EXPECT_EQ(characters.size(), static_cast<std::size_t>(jis_x0208_characters));

        // One string of all of them, so the walk's pairing is tested along.
        std::string euc;
        for (const euc_character &c : characters)
            euc += c.euc;
        test::guarded_string s(euc);
        euc2sjis(s.str());
        const std::string result = s.bytes();
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const std::string &expected = test::korean ? characters[i].euc : characters[i].sjis;
            ASSERT_EQ(result.substr(2 * i, 2), expected)
                << test::show(characters[i].euc) << " gave " << test::show(result.substr(2 * i, 2));
        }
    }
}

// Mixed texts of ASCII runs and runs of JIS X 0208 characters, every
// character used once, as EUC-JP.
std::vector<std::string> mixed_euc_texts(const std::vector<euc_character> &characters, unsigned seed)
{
    const std::string ascii_extra = "\t\r\n";
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    std::string text;
    std::size_t next = 0;
    while (next < characters.size()) {
        if (rng() % 2 == 0) {
            for (unsigned n = 1 + rng() % 5; n > 0; --n) {
                const unsigned pick = rng() % (95 + ascii_extra.size());
                text += pick < 95 ? static_cast<char>(0x20 + pick) : ascii_extra[pick - 95];
            }
        } else {
            for (unsigned n = 1 + rng() % 8; n > 0 && next < characters.size(); --n)
                text += characters[next++].euc;
        }
        if (text.size() > 80 || next == characters.size()) {
            texts.push_back(text);
            text.clear();
        }
    }
    return texts;
}

TEST(IconvDifferential, MixedTextsGiveIconvsBytes)
{
    const unsigned seed = 2024;
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const char *target : targets) {
        SCOPED_TRACE(target);
        converter euc_to_sjis(target, "EUC-JP");
        converter euc_to_jis("ISO-2022-JP", "EUC-JP");
        if (!euc_to_sjis.ok() || !euc_to_jis.ok())
            GTEST_SKIP() << "iconv cannot convert EUC-JP to " << target << " and ISO-2022-JP";

        for (const std::string &euc : mixed_euc_texts(convertible_characters(euc_to_sjis), seed)) {
            const std::optional<std::string> sjis = euc_to_sjis(euc);
            const std::optional<std::string> jis = euc_to_jis(euc);
            ASSERT_TRUE(sjis && jis) << test::show(euc);

            test::guarded_string from_euc(euc);
            euc2sjis(from_euc.str());
            EXPECT_EQ(from_euc.bytes(), (test::korean ? euc : *sjis) + '\0') << test::show(euc);

            test::guarded_string from_jis(*jis);
            jis2sjis(from_jis.str());
            EXPECT_EQ(from_jis.value(), test::korean ? *jis : *sjis) << test::show(*jis);
        }
    }
}

}  // namespace
