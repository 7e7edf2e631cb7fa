#pragma once
// Streaming JSON text builder that is also an InspectWriter, so nodes can write their own keys
// straight into the dump. Strings are escaped per RFC 8259 (UTF-8 passes through, control
// characters become \u escapes, invalid UTF-8 becomes U+FFFD so the output always parses);
// NaN and infinities are written as null. Output is indented two spaces per level.

#include <string>
#include <vector>

#include "base/InspectWriter.h"

namespace engine {

class JsonWriter : public InspectWriter {
public:
    // An object or array as a value: at the top level, inside an array, or after key().
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Names the next value inside an object.
    void key(const char* name);

    void value(const std::string& text);
    void value(double number);
    void value(int number);
    void value(long long number);
    void valueBool(bool flag);
    void valueNull();

    using InspectWriter::field;
    void field(const char* name, const std::string& text) override;
    void field(const char* name, double number) override;
    void field(const char* name, int number) override;
    void fieldBool(const char* name, bool flag) override;

    const std::string& text() const { return m_out; }

    static void appendString(std::string& out, const std::string& text);
    static void appendNumber(std::string& out, double number);

private:
    void beforeValue();
    void newline();
    void close(char bracket);

    std::string m_out;
    std::vector<bool> m_hasItems;  // per open container: whether a comma is needed
    bool m_afterKey = false;
};

}  // namespace engine
