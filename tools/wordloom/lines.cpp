#include "lines.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "progress.h"

namespace tool {

namespace {

struct line_buffer {
    char *data = nullptr;
    std::size_t capacity = 0;
    ~line_buffer() { std::free(data); }
};

void report(const std::string &name, int error)
{
    std::fprintf(stderr, "wordloom: %s: %s\n", name == "-" ? "standard input" : name.c_str(), std::strerror(error));
}

// Reads one input to its end.  Returns false when it could not be read.
bool read_input(input &in, std::FILE *file, line_buffer &buffer, progress &shown,
                const std::function<void(line &)> &each)
{
    shown.start_input(in.name, file);
    std::uint64_t number = 0;
    for (;;) {
        // getline grows the one buffer to the longest line, so a line of any
        // length is read whole while the input as a whole never is.
        const ssize_t read = getline(&buffer.data, &buffer.capacity, file);
        if (read < 0)
            break;
        std::size_t length = static_cast<std::size_t>(read);
        std::string_view end;
        if (length > 0 && buffer.data[length - 1] == '\n') {
            const bool crlf = length > 1 && buffer.data[length - 2] == '\r';
            end = crlf ? "\r\n" : "\n";
            length -= end.size();
            buffer.data[length] = '\0';
        }
        line current{in, ++number, buffer.data, length, end};
        each(current);
        shown.advance(static_cast<std::uint64_t>(read));
    }
    if (std::ferror(file)) {
        report(in.name, errno);
        return false;
    }
    return true;
}

}  // namespace

int for_each_line(const std::vector<std::string> &inputs, const std::function<void(line &)> &each)
{
    const std::vector<std::string> names = inputs.empty() ? std::vector<std::string>{"-"} : inputs;
    line_buffer buffer;
    progress shown;
    int status = 0;
    for (const std::string &name : names) {
        input in{name};
        if (name == "-") {
            if (!read_input(in, stdin, buffer, shown, each))
                status = 1;
            std::clearerr(stdin);
            continue;
        }
        std::FILE *file = std::fopen(name.c_str(), "r");
        if (file == nullptr) {
            report(name, errno);
            status = 1;
            continue;
        }
        if (!read_input(in, file, buffer, shown, each))
            status = 1;
        std::fclose(file);
    }
    return status;
}

std::size_t library_length(line &l)
{
    const std::size_t length = std::strlen(l.text);
    if (length != l.length && !l.from.nul_reported) {
        std::fprintf(stderr, "wordloom: %s: a NUL byte ends the text of this line; what follows it is left out\n",
                     where(l).c_str());
        l.from.nul_reported = true;
    }
    return length;
}

std::string where(const line &l)
{
    return (l.from.name == "-" ? std::string("standard input") : l.from.name) + ":" + std::to_string(l.number);
}

void put(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

}  // namespace tool
