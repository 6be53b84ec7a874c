#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace kiv {

// For a file message on standard error: " (resolved from FOLDER)" when `path`
// is relative, naming the working folder it was looked up from, since a
// game's paths are relative to the folder it is started in; "" otherwise.
inline std::string ResolvedFrom(const std::string& path)
{
    if (path.empty() || std::filesystem::path(path).is_absolute())
        return {};
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return " (resolved from " + (error ? std::string("an unknown folder") : folder.string()) + ")";
}

} // namespace kiv
