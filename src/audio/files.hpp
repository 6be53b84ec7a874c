#pragma once

#include "support/paths.hpp"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace kiv::audio {

// 2.5 opens any path it is given: a folder or a FIFO makes its decoders read
// for ever. Only plain files are handed to it.
inline bool IsPlainFile(const std::string& path, const char* what)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        return true;
    std::cerr << "Failed to open " << what << " \"" << path << "\"" << ResolvedFrom(path) << " (not a readable file)"
              << std::endl;
    return false;
}

} // namespace kiv::audio
