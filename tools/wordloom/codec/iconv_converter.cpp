#include "iconv_converter.h"

#include <stdexcept>

namespace codec {

namespace {

const iconv_t failed = reinterpret_cast<iconv_t>(-1);

}  // namespace

iconv_converter::iconv_converter(const char *to, const char *from) : cd_(iconv_open(to, from))
{
    if (cd_ == failed)
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
}

iconv_converter::~iconv_converter() { iconv_close(cd_); }

std::optional<std::string> iconv_converter::convert(std::string_view text)
{
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Four bytes out for each byte in is more than any of the tool's
    // encodings needs; the shift back at the end needs a few more.
    std::string out(text.size() * 4 + 16, '\0');
    char *from = const_cast<char *>(text.data());
    std::size_t left = text.size();
    char *to = out.data();
    std::size_t room = out.size();
    if (iconv(cd_, &from, &left, &to, &room) == static_cast<std::size_t>(-1) || left != 0 ||
        iconv(cd_, nullptr, nullptr, &to, &room) == static_cast<std::size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - room);
    return out;
}

bool iconv_knows(const char *to, const char *from)
{
    const iconv_t cd = iconv_open(to, from);
    if (cd == failed)
        return false;
    iconv_close(cd);
    return true;
}

}  // namespace codec
