#include "platform/io/Files.h"

#include <atomic>

#include "platform/io/DesktopFileSystem.h"

namespace pulp {
namespace {

FileSystem& Desktop() {
    static DesktopFileSystem desktop;
    return desktop;
}

// Atomic because scene loader threads read it.
std::atomic<FileSystem*> current{nullptr};

}  // namespace

FileSystem& Files() {
    FileSystem* files = current.load();
    return files ? *files : Desktop();
}

FileSystem* SetFiles(FileSystem* files) {
    FileSystem* previous = current.exchange(files);
    return previous ? previous : &Desktop();
}

}  // namespace pulp
