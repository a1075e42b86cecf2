#pragma once
// Reads JSON text front to back, several times faster than nlohmann's lexer:
// into the caller's own structures with no document in between (animation
// clips, which are mostly numbers), or into the same document nlohmann's
// parser builds (Resources::ParseText).
//
// The syntax is checked as strictly as nlohmann's parser checks it, but the
// reader's own messages are plain: on a problem, the callers let nlohmann's
// parser read the text again for the wording it has always given, so a bad
// file reads the same either way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace pulp {

class JsonReader {
public:
    // `name` is the file the text came from, for the messages.
    JsonReader(std::string_view text, std::string name);

    enum class Kind { Null, Boolean, Number, String, Array, Object };
    // The kind of the next value, read from its first character.
    Kind Peek();

    // Calls member(key) for each member of the object that comes next; the
    // callback reads or skips the value. The key stays valid until it returns.
    template <class F>
    void Members(F&& member);
    // Calls item(index) for each item of the array that comes next.
    template <class F>
    void Items(F&& item);

    // Each reads the next value when it is of its kind; otherwise false, with
    // nothing read. A number reads as nlohmann reads it into a double.
    bool Number(double& out);
    // The view lasts until the next string is read.
    bool String(std::string_view& out);
    bool Boolean(bool& out);
    // The next character, after white space, when it is `c`.
    bool Consume(char c);

    // The whole text as a document; fails unless it is one value.
    Json Document();

    // Passes over the next value, returning its text.
    std::string_view Skip();
    // Fails unless only white space is left.
    void End();

    // Where the reader is, to come back to and read a value again another way.
    std::size_t Mark() const { return static_cast<std::size_t>(at_ - begin_); }
    void Rewind(std::size_t mark) { at_ = begin_ + mark; }

    [[noreturn]] void Fail(const std::string& what) const;

private:
    void SkipSpace();
    void Expect(char c);
    void Enter();
    void Leave() { --depth_; }
    std::string_view Key(std::string& scratch);
    // From the opening quote; the contents, unescaped into `scratch` when they must be.
    std::string_view ScanString(std::string& scratch);
    const char* ScanUtf8(const char* p);
    unsigned HexQuad(const char* p);
    struct NumberValue {
        enum class Type { Integer, Unsigned, Float } type = Type::Float;
        std::int64_t integer = 0;
        std::uint64_t unsignedInteger = 0;
        double real = 0.0;
    };
    NumberValue ReadNumber();
    void Read(Json& out);

    const char* begin_;
    const char* at_;
    const char* end_;
    std::string name_;
    std::string scratch_;
    std::size_t depth_ = 0;
};

template <class F>
void JsonReader::Members(F&& member) {
    Expect('{');
    Enter();
    std::string scratch;  // a key with escapes, unescaped; each object has its own
    if (!Consume('}')) {
        do {
            const std::string_view key = Key(scratch);
            Expect(':');
            member(key);
        } while (Consume(','));
        Expect('}');
    }
    Leave();
}

template <class F>
void JsonReader::Items(F&& item) {
    Expect('[');
    Enter();
    if (!Consume(']')) {
        std::size_t i = 0;
        do item(i++);
        while (Consume(','));
        Expect(']');
    }
    Leave();
}

}  // namespace pulp
