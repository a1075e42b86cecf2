#include "platform/io/DesktopFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#if __has_include(<unistd.h>) && __has_include(<fcntl.h>)
#include <fcntl.h>
#include <unistd.h>
#define PULP_HAS_FSYNC 1
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pulp {
namespace fs = std::filesystem;

namespace {

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// The text of the error the last failed stream call left behind.
std::string LastError() { return std::generic_category().message(errno); }

// The one platform-specific spot of the file service. Standard C++ can flush a
// stream to the operating system but not ask it to put the bytes on the disk,
// and a save renamed into place before its bytes are there can come back empty
// after a power cut. fsync works through any descriptor of the file, so a
// read-only one serves for files and folders alike. Where there is no fsync,
// the flush is all there is.
bool SyncToDisk(const fs::path& path) {
#ifdef PULP_HAS_FSYNC
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    errno = syncError;
    return synced;
#else
    return true;
#endif
}

// The bytes in `file`, private from the start and on the disk before the call returns.
bool WriteAndSync(const fs::path& file, std::string_view bytes, std::string& error) {
    const std::string name = file.filename().string();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "can't create " + name + " (" + LastError() + ")";
        return false;
    }
    // Before any byte is in it; a file system without modes simply says no.
    std::error_code ignored;
    fs::permissions(file, kOwnerOnly, ignored);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "can't write " + name + " (" + LastError() + ")";
        return false;
    }
    if (!SyncToDisk(file)) {
        error = "can't sync " + name + " (" + LastError() + ")";
        return false;
    }
    return true;
}

}  // namespace

FileRead DesktopFileSystem::ReadFile(const fs::path& file) const {
    FileRead result;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Only "no such file" is missing; a path through a file ("Not a directory") is a fault.
    if (ec == std::errc::no_such_file_or_directory) return result;
    result.status = FileRead::Status::Failed;
    if (ec) {
        result.error = "can't be opened (" + ec.message() + ")";
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.error = "is not a regular file";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = "can't be opened (" + LastError() + ")";
        return result;
    }
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        result.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.bytes.clear();
        result.error = "can't be read (" + LastError() + ")";
        return result;
    }
    result.status = FileRead::Status::Read;
    return result;
}

bool DesktopFileSystem::WriteFile(const fs::path& file, std::string_view bytes, std::string& error) {
    fs::path tmp = file;
    tmp += ".tmp";
    std::error_code ec;
    if (!WriteAndSync(tmp, bytes, error)) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        error = "can't rename " + tmp.filename().string() + " to " + file.filename().string() + " (" +
                ec.message() + ")";
        fs::remove(tmp, ec);
        return false;
    }
    // Makes the rename durable. Some file systems can't sync a folder; the
    // rename has happened all the same, so that is not an error.
    SyncToDisk(file.parent_path());
#ifdef __EMSCRIPTEN__
    // In a browser the file lives in memory until the page copies it into its
    // storage; the page's hook (when it has one) does that, later and once for
    // the writes of one save.
    EM_ASM({ if (Module["pulpFileWritten"]) Module["pulpFileWritten"](); });
#endif
    return true;
}

bool DesktopFileSystem::IsFile(const fs::path& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DesktopFileSystem::IsFolder(const fs::path& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> DesktopFileSystem::FileNames(const fs::path& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool DesktopFileSystem::CreateFolders(const fs::path& folder, std::string& error) {
    if (folder.empty()) return true;  // the working folder
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

void DesktopFileSystem::Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

void DesktopFileSystem::KeepPrivate(const fs::path& file) {
    std::error_code ec;
    const fs::perms mode = fs::status(file, ec).permissions();
    if (!ec && (mode & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
        fs::permissions(file, kOwnerOnly, ec);
}

}  // namespace pulp
