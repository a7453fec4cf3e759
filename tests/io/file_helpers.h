// Small file helpers for the scene file tests: a private directory removed afterwards, and
// whole-file reads and writes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class TempDir {
public:
    // A new directory of its own, made by name so that it is never one that was there.
    TempDir() {
        std::random_device seed;
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            const std::filesystem::path name =
                std::filesystem::temp_directory_path() / ("vestrimo-io-" + std::to_string(seed()));
            std::error_code error;
            if (std::filesystem::create_directory(name, error)) {
                std::filesystem::permissions(name, std::filesystem::perms::owner_all, error);
                path = name.string();
            }
        }
        if (path.empty()) {
            std::abort();
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
}
