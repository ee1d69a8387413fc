// Paths beside the executable, which is where the program keeps its dictionaries, settings and help.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The module path buffer of the dictionary and settings paths, in wide characters with the terminator.
constexpr size_t ModulePathCapacity = 520;
// The longest path GetModuleFileNameW can give, with its terminator.
constexpr size_t LongestModulePathCapacity = 32768;

// The executable's full path; empty when it cannot be read whole into `capacity` units.
std::wstring ModuleFilePath(size_t capacity = ModulePathCapacity);
// The executable's folder followed by `suffix`; empty when the path is unknown or the result would not
// fit in `capacity` units.
std::wstring PathBesideModule(std::u16string_view suffix, size_t capacity = ModulePathCapacity);
