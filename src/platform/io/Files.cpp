/*
 * Hands out the process's one file service: the installed one, or, while none is installed, a
 * desktop one built on first use.
 */
#include "platform/io/Files.h"

#include <utility>

#include "platform/io/DesktopFileSystem.h"

namespace pulp {
namespace {

FileSystem& Desktop() {
    static DesktopFileSystem desktop;
    return desktop;
}

FileSystem* current = nullptr;

}  // namespace

FileSystem& Files() {
    return current ? *current : Desktop();
}

FileSystem* SetFiles(FileSystem* files) {
    FileSystem* previous = std::exchange(current, files);
    return previous ? previous : &Desktop();
}

}  // namespace pulp
