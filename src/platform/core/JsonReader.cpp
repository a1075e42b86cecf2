/*
 * A recursive reader over one text buffer, in which at_ moves from begin_ towards end_. Read and
 * Skip choose by Peek's look at the first character, then recurse through Members and Items, which
 * also count the depth; Document is Read followed by End. Problems go to Fail, which throws a
 * ContentError with the position of at_. The text is not copied, so it must outlive the reader and
 * the views into it.
 */
#include "platform/core/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/core/ContentError.h"
#include "platform/io/StdGaps.h"

namespace pulp {

namespace {

// As deep as Resources lets nlohmann's parser go, so both take the same files.
constexpr std::size_t kMaxDepth = 256;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The lead byte holds the length marker and the top bits, and each byte after it six more bits.
// U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. ScanString has already joined surrogate
// pairs, so cp is never half of one.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

JsonReader::JsonReader(std::string_view text, std::string name)
    : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()), name_(std::move(name)) {
    // nlohmann's parser passes over a byte order mark, so this does too.
    if (text.starts_with("\xEF\xBB\xBF")) at_ += 3;
}

void JsonReader::Fail(const std::string& what) const {
    const std::size_t offset = static_cast<std::size_t>(at_ - begin_);
    const std::string_view before(begin_, offset);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = lastBreak == std::string_view::npos ? offset : offset - lastBreak - 1;
    throw ContentError(name_, "",
                       "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

void JsonReader::SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
}

// White space is passed over even when the answer is false, so a failed Consume can still move
// at_, though never past a token.
bool JsonReader::Consume(char c) {
    SkipSpace();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
}

void JsonReader::Expect(char c) {
    if (!Consume(c)) Fail(std::string("expected '") + c + "'");
}

// The 256th nested value passes and the 257th fails. Read and Skip call themselves for each level,
// so this limit also bounds the stack they use.
void JsonReader::Enter() {
    if (++depth_ > kMaxDepth) Fail("values nest more than " + std::to_string(kMaxDepth) + " deep");
}

// Judges by the first character alone: "nope" counts as Null here, and whoever reads the value
// must check the rest of the word. It leaves at_ on that character, which Read and Skip need
// before they call ScanString or ReadNumber, as neither skips white space.
JsonReader::Kind JsonReader::Peek() {
    SkipSpace();
    if (at_ == end_) Fail("the text ends where a value should be");
    switch (*at_) {
        case '{': return Kind::Object;
        case '[': return Kind::Array;
        case '"': return Kind::String;
        case 't':
        case 'f': return Kind::Boolean;
        case 'n': return Kind::Null;
        default:
            if (*at_ == '-' || IsDigit(*at_)) return Kind::Number;
            Fail("expected a value");
    }
}

// The caller brings the buffer because the key must survive while its value is read. Values with
// escapes are decoded into scratch_, and a key kept there would be overwritten.
std::string_view JsonReader::Key(std::string& scratch) {
    SkipSpace();
    if (at_ == end_ || *at_ != '"') Fail("expected a quoted key");
    return ScanString(scratch);
}

bool JsonReader::String(std::string_view& out) {
    SkipSpace();
    if (at_ == end_ || *at_ != '"') return false;
    out = ScanString(scratch_);
    return true;
}

// Works on p and moves at_ only at the closing quote, so an error is reported at the opening
// quote, not at the bad character. The result views either the text itself or scratch.
std::string_view JsonReader::ScanString(std::string& scratch) {
    const char* p = at_ + 1;
    const char* const start = p;
    // Most strings have no escapes: they are read where they stand.
    for (;;) {
        if (p == end_) Fail("the string does not end");
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            at_ = p + 1;
            return std::string_view(start, static_cast<std::size_t>(p - start));
        }
        if (c == '\\') break;
        if (c < 0x20) Fail("a control character in a string must be escaped");
        p = c < 0x80 ? p + 1 : ScanUtf8(p);
    }
    // The first backslash ends the fast path. What was passed so far is copied, replacing the
    // buffer's old contents, and p still stands on the backslash for the slower loop to decode.
    scratch.assign(start, p);
    for (;;) {
        if (p == end_) Fail("the string does not end");
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            at_ = p + 1;
            return scratch;
        }
        if (c < 0x20) Fail("a control character in a string must be escaped");
        if (c >= 0x80) {
            const char* next = ScanUtf8(p);
            scratch.append(p, next);
            p = next;
            continue;
        }
        if (c != '\\') {
            scratch += static_cast<char>(c);
            ++p;
            continue;
        }
        if (++p == end_) Fail("the string does not end");
        switch (*p) {
            case '"': scratch += '"'; break;
            case '\\': scratch += '\\'; break;
            case '/': scratch += '/'; break;
            case 'b': scratch += '\b'; break;
            case 'f': scratch += '\f'; break;
            case 'n': scratch += '\n'; break;
            case 'r': scratch += '\r'; break;
            case 't': scratch += '\t'; break;
            case 'u': {
                unsigned cp = HexQuad(p + 1);
                // p moves from the 'u' to the last of its four digits; the ++p after the switch
                // then steps off it, as it does for the one-letter escapes.
                p += 4;
                if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("a low surrogate must follow a high one");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // The length test comes first so that p[1] and p[2] can be read. HexQuad
                    // checks the room for the digits itself.
                    if (end_ - p < 3 || p[1] != '\\' || p[2] != 'u') Fail("a high surrogate must be followed by a low one");
                    const unsigned low = HexQuad(p + 3);
                    if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate must be followed by a low one");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    // Passes the second backslash, its 'u' and four digits, again ending on the
                    // last digit.
                    p += 6;
                }
                AppendUtf8(scratch, cp);
                break;
            }
            default: Fail("unknown escape in a string");
        }
        ++p;
    }
}

// Checks that four characters are left before reading them, and takes digits in either case:
// "00e9" gives 14 * 16 + 9 = 233.
unsigned JsonReader::HexQuad(const char* p) {
    if (end_ - p < 4) Fail("\\u needs four hex digits");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        unsigned digit = 0;
        if (IsDigit(c))
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            Fail("\\u needs four hex digits");
        value = value * 16 + digit;
    }
    return value;
}

// One well-formed UTF-8 sequence from its lead byte (no overlong forms, no
// surrogates, nothing past U+10FFFF), as nlohmann's parser insists.
const char* JsonReader::ScanUtf8(const char* p) {
    const auto lead = static_cast<unsigned char>(*p);
    int more = 0;
    // Only the second byte's range ever narrows. After E0 it starts at A0 and after F0 at 90,
    // which shuts out overlong forms; after ED it stops at 9F, before the surrogates; after F4 it
    // stops at 8F, which is U+10FFFF. Leads C0, C1, F5 and up, and stray continuation bytes, match
    // no branch and fail.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead == 0xE0) {
        more = 2, low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        more = 2;
    } else if (lead == 0xED) {
        more = 2, high = 0x9F;
    } else if (lead == 0xF0) {
        more = 3, low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        more = 3;
    } else if (lead == 0xF4) {
        more = 3, high = 0x8F;
    } else {
        Fail("a string is not UTF-8");
    }
    // The distance to end_ includes the lead byte, so more + 1 bytes are needed: with more = 2,
    // two bytes left are one too few.
    if (end_ - p <= more) Fail("a string is not UTF-8");
    for (int i = 1; i <= more; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) Fail("a string is not UTF-8");
    }
    return p + more + 1;
}

// The number that starts here, by JSON's grammar (which is stricter than what
// from_chars takes: no "01", ".5", "1." or "inf").
//
// Most content numbers are short decimals ("-12.5", "0.25", "170"). Up to 15
// digits and no exponent, the digits make an integer below 2^53 and the point
// a power of ten up to 10^15, both exact as doubles, so one division rounds
// them just once: to the very double strtod and from_chars give. The others
// go through from_chars, as nlohmann reads them: a whole number as a 64-bit
// integer when it fits (so "-0" is 0, not -0.0), signed only when negative,
// and otherwise as a double.
JsonReader::NumberValue JsonReader::ReadNumber() {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Callers have already seen a '-' or a digit at at_, so reading *p needs no end check.
    const char* p = at_;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (p == end_ || !IsDigit(*p)) Fail("a number needs digits");
    std::uint64_t digits = 0;  // wraps past 19 digits, when it is not used
    int count = 0, fraction = 0;
    // A leading zero stands alone. In "01" the number ends after the 0, and the 1 then fails where
    // a comma, a closing bracket or the end is expected.
    if (*p == '0') {
        ++p, ++count;
    } else {
        for (; p != end_ && IsDigit(*p); ++p, ++count) digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
    bool integer = true, exponent = false;
    if (p != end_ && *p == '.') {
        integer = false;
        if (++p == end_ || !IsDigit(*p)) Fail("a number needs digits after its point");
        // Digits after the point go on building the same integer, and fraction counts them:
        // "-12.5" gives digits 125, count 3 and fraction 1, then 125 / 10 = 12.5 with the sign put
        // on last.
        for (; p != end_ && IsDigit(*p); ++p, ++count, ++fraction) digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
        integer = false, exponent = true;
        if (++p != end_ && (*p == '+' || *p == '-')) ++p;
        if (p == end_ || !IsDigit(*p)) Fail("a number needs digits in its exponent");
        while (p != end_ && IsDigit(*p)) ++p;
    }
    const char* const end = p;
    NumberValue v;
    // The digit limit also keeps fraction inside kPowersOfTen, since at least one of the counted
    // digits stands before the point. Leading zeros count too, so "0.25" has three digits.
    if (!exponent && count <= 15) {
        if (integer && negative) {
            v.type = NumberValue::Type::Integer;
            v.integer = -static_cast<std::int64_t>(digits);
        } else if (integer) {
            v.type = NumberValue::Type::Unsigned;
            v.unsignedInteger = digits;
        } else {
            v.type = NumberValue::Type::Float;
            v.real = static_cast<double>(digits) / kPowersOfTen[fraction];
            // Negating after the division keeps the sign of zero: "-0.0" becomes -0.0, unlike the
            // integer "-0".
            if (negative) v.real = -v.real;
        }
    } else if (integer && negative && std::from_chars(at_, end, v.integer).ec == std::errc()) {
        v.type = NumberValue::Type::Integer;
    } else if (integer && !negative && std::from_chars(at_, end, v.unsignedInteger).ec == std::errc()) {
        v.type = NumberValue::Type::Unsigned;
    } else {
        v.type = NumberValue::Type::Float;
        // Out of range can mean too large or too small, and strtod tells them apart: 1e400 becomes
        // infinity, which the check below refuses, while 1e-400 becomes zero. The copy gives
        // strtod the terminating NUL that a slice of the text lacks.
        if (FromChars(at_, end, v.real).ec == std::errc::result_out_of_range)
            v.real = std::strtod(std::string(at_, end).c_str(), nullptr);  // an underflow is a tiny number, as strtod gives it
        if (!std::isfinite(v.real)) Fail("number overflow");
    }
    // at_ moves only now, so each failure above is reported at the start of the number.
    at_ = end;
    return v;
}

// Whole numbers come out as doubles too, so those beyond 2^53 may be rounded. On false, at most
// white space has been passed, and the caller can try another kind.
bool JsonReader::Number(double& out) {
    SkipSpace();
    if (at_ == end_ || (*at_ != '-' && !IsDigit(*at_))) return false;
    const NumberValue v = ReadNumber();
    switch (v.type) {
        case NumberValue::Type::Integer: out = static_cast<double>(v.integer); break;
        case NumberValue::Type::Unsigned: out = static_cast<double>(v.unsignedInteger); break;
        case NumberValue::Type::Float: out = v.real; break;
    }
    return true;
}

void JsonReader::Read(Json& out) {
    switch (Peek()) {
        case Kind::Object:
            // Set before any member is read, so that "{}" becomes an empty object and not null.
            // The array case does the same.
            out = Json::object();
            // A key given twice keeps its first place and its last value, as nlohmann's builder has it.
            Members([&](std::string_view key) { Read(out[std::string(key)]); });
            break;
        case Kind::Array:
            out = Json::array();
            Items([&](std::size_t) {
                // The element is added first and then filled in place, which spares moving a
                // finished subtree. The reference from back() stays good because the nested Read
                // changes that element, not the array holding it.
                out.push_back(nullptr);
                Read(out.back());
            });
            break;
        // Copies the characters, as the view may point into scratch_, which the next escaped
        // string overwrites.
        case Kind::String: out = std::string(ScanString(scratch_)); break;
        case Kind::Number: {
            const NumberValue v = ReadNumber();
            switch (v.type) {
                case NumberValue::Type::Integer: out = v.integer; break;
                case NumberValue::Type::Unsigned: out = v.unsignedInteger; break;
                case NumberValue::Type::Float: out = v.real; break;
            }
            break;
        }
        case Kind::Boolean: {
            bool b = false;
            // Peek saw only a 't' or an 'f', so a word such as "tru" gets this far and is refused
            // here.
            if (!Boolean(b)) Fail("expected true or false");
            out = b;
            break;
        }
        case Kind::Null:
            // Skip checks that the whole word is "null" and moves past it; Peek only saw the 'n'.
            Skip();
            out = nullptr;
            break;
    }
}

Json JsonReader::Document() {
    Json out;
    Read(out);
    End();
    return out;
}

// Compares just the word's own letters. In "truex" it takes "true", and the x fails at whatever
// token is expected next.
bool JsonReader::Boolean(bool& out) {
    SkipSpace();
    const std::string_view rest(at_, static_cast<std::size_t>(end_ - at_));
    if (rest.starts_with("true")) {
        out = true;
        at_ += 4;
        return true;
    }
    if (rest.starts_with("false")) {
        out = false;
        at_ += 5;
        return true;
    }
    return false;
}

std::string_view JsonReader::Skip() {
    const Kind kind = Peek();
    // Taken after Peek has passed the white space, so the returned text starts at the value
    // itself. It views the original text, with escapes left undecoded, and ends right after the
    // value.
    const char* const start = at_;
    switch (kind) {
        case Kind::Object: Members([&](std::string_view) { Skip(); }); break;
        case Kind::Array: Items([&](std::size_t) { Skip(); }); break;
        case Kind::String: ScanString(scratch_); break;
        case Kind::Number: ReadNumber(); break;  // for its overflow check
        case Kind::Boolean: {
            bool ignored = false;
            if (!Boolean(ignored)) Fail("expected true or false");
            break;
        }
        case Kind::Null:
            if (!std::string_view(at_, static_cast<std::size_t>(end_ - at_)).starts_with("null")) Fail("expected null");
            at_ += 4;
            break;
    }
    return std::string_view(start, static_cast<std::size_t>(at_ - start));
}

void JsonReader::End() {
    SkipSpace();
    // nlohmann's lexer takes a NUL between tokens for the end of the input,
    // whatever follows it.
    if (at_ != end_ && *at_ != '\0') Fail("more text after the value");
}

}  // namespace pulp
