#pragma once
// Sink for the node-tree inspector: a node writes its own keys into it (see Node::inspect).
// Keys are written in call order; the writer owns the output format (JSON in the script runner).

#include <string>

namespace engine {

class InspectWriter {
public:
    virtual ~InspectWriter() = default;
    virtual void field(const char* key, const std::string& value) = 0;
    virtual void field(const char* key, double value) = 0;
    virtual void field(const char* key, int value) = 0;
    virtual void fieldBool(const char* key, bool value) = 0;
    void field(const char* key, const char* value) { field(key, std::string(value ? value : "")); }
};

}  // namespace engine
