#pragma once
// Names of the shipped configuration files: a file is stored under the MD5 (RFC 1321) of its
// plain name ("Tank.xml"), written as 32 lowercase hex digits with no extension. Only the bare
// name is hashed; the directory stays as it is.

#include <string>

class ConfigFileName {
public:
    // 32 lowercase hex digits of the MD5 of the bytes of plainName.
    static std::string hashedName(const std::string& plainName);
    // directory + plainName, or directory + hashedName(plainName) when encrypted.
    static std::string path(const std::string& directory, const std::string& plainName, bool encrypted);
};
