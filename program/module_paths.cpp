// Paths beside the executable, read from the module's own file name.
#include "program/module_paths.h"

#include <windows.h>

#include <vector>

#include "core/languages/language_pair.h"
#include "program/wide_text.h"

std::wstring ModuleFilePath(size_t capacity)
{
    std::vector<wchar_t> path(capacity);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(capacity));
    // A result that fills the buffer is a cut path, which would name the wrong folder.
    if (length == 0 || length >= capacity)
        return {};
    return std::wstring(path.data(), length);
}

std::wstring PathBesideModule(std::u16string_view suffix, size_t capacity)
{
    const std::wstring modulePath = ModuleFilePath(capacity);
    if (modulePath.empty())
        return {};
    return ToWide(ComposePathBesideModule(ToU16(modulePath), suffix, capacity));
}
