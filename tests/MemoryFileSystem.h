/*
 * Answers the file service's calls from a map of file contents and a set of folder names. Each
 * path goes through Key first, so different spellings of one path meet in one entry. WriteFile
 * needs the parent folder to exist, while Add makes it. The public methods that touch the two
 * containers take the same mutex, which is not recursive, so none may call another while holding
 * it; the private helpers take no lock.
 */
#pragma once
// A file system held in memory. Installed with UseFiles, it shows that code
// reads and writes only through the file service: content that exists only in
// memory loads, and saves land in memory with nothing on the disk.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/io/Files.h"

namespace pulp::test {

class MemoryFileSystem final : public FileSystem {
public:
    // A file and its folders.
    void Add(const std::filesystem::path& file, std::string bytes) {
        std::lock_guard lock(mutex_);
        AddFolders(file.parent_path());
        files_[Key(file)] = std::move(bytes);
    }
    // Every file under a folder of the real disk, placed under `to`.
    void CopyFromDisk(const std::filesystem::path& from, const std::filesystem::path& to) {
        // Throws if the source folder does not exist. No lock is held here, because Add takes it
        // for each file.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
            // Folders arrive only as parents of files, so an empty one is not copied.
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // With from as data and to as mem, data/a/b.txt lands at mem/a/b.txt.
            Add(to / entry.path().lexically_relative(from), {std::istreambuf_iterator<char>(in), {}});
        }
    }
    void AddFolder(const std::filesystem::path& folder) {
        std::lock_guard lock(mutex_);
        AddFolders(folder);
    }
    // A missing file and an empty one both give an empty string; IsFile tells them apart.
    std::string Bytes(const std::filesystem::path& file) const {
        std::lock_guard lock(mutex_);
        const auto it = files_.find(Key(file));
        return it == files_.end() ? std::string() : it->second;
    }

    FileRead ReadFile(const std::filesystem::path& file) const override {
        std::lock_guard lock(mutex_);
        // A path that is neither file nor folder returns this as it was built, with no status or
        // error set.
        FileRead read;
        if (folders_.contains(Key(file))) {
            read.status = FileRead::Status::Failed;
            read.error = "is not a regular file";
        } else if (const auto it = files_.find(Key(file)); it != files_.end()) {
            read.status = FileRead::Status::Read;
            read.bytes = it->second;
        }
        return read;
    }
    // A bare name such as a.txt has no parent and needs no folder. A refused write leaves the old
    // contents as they were.
    bool WriteFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) override {
        std::lock_guard lock(mutex_);
        // The same refusals as a disk, so a missing CreateFolders shows here too.
        if (!file.parent_path().empty() && !folders_.contains(Key(file.parent_path()))) {
            error = "can't create " + file.filename().string() + ".tmp (No such file or directory)";
            return false;
        }
        if (folders_.contains(Key(file))) {
            error = "can't rename over " + file.filename().string() + " (Is a directory)";
            return false;
        }
        files_[Key(file)] = std::string(bytes);
        return true;
    }
    bool IsFile(const std::filesystem::path& path) const override {
        std::lock_guard lock(mutex_);
        return files_.contains(Key(path));
    }
    bool IsFolder(const std::filesystem::path& path) const override {
        std::lock_guard lock(mutex_);
        return folders_.contains(Key(path));
    }
    std::vector<std::string> FileNames(const std::filesystem::path& folder) const override {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;  // the map keeps them sorted
        // Direct children only: for folder a, the file a/x is listed and a/b/y is not.
        for (const auto& [key, bytes] : files_)
            if (std::filesystem::path(key).parent_path() == std::filesystem::path(Key(folder)))
                names.push_back(std::filesystem::path(key).filename().string());
        return names;
    }
    bool CreateFolders(const std::filesystem::path& folder, std::string& error) override {
        std::lock_guard lock(mutex_);
        // Checks the whole chain before adding anything, so a refusal leaves no half-made folders.
        // With a file at a/b, asking for a/b/c fails on the second step.
        for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
            if (files_.contains(Key(p))) {
                error = "Not a directory";
                return false;
            }
            // A root is its own parent, so without this the walk up an absolute path would never
            // end.
            if (p == p.parent_path()) break;
        }
        AddFolders(folder);
        return true;
    }
    void Remove(const std::filesystem::path& path) override {
        std::lock_guard lock(mutex_);
        const std::string key = Key(path);
        // The slash keeps neighbours apart: removing a/b takes a/b/c with it but leaves a/bc.
        const auto under = [&key](const std::string& k) { return k == key || k.starts_with(key + "/"); };
        std::erase_if(files_, [&](const auto& f) { return under(f.first); });
        std::erase_if(folders_, under);
    }
    void KeepPrivate(const std::filesystem::path&) override {}

private:
    static std::string Key(const std::filesystem::path& path) {
        // Purely textual, with no look at the disk: a/./b/../c/ becomes a/c. The size test keeps
        // the root from losing its only slash.
        std::string key = path.lexically_normal().generic_string();
        if (key.size() > 1 && key.back() == '/') key.pop_back();
        return key;
    }
    // The caller holds the lock. For a/b/c it enters a/b/c, a/b and a.
    void AddFolders(const std::filesystem::path& folder) {
        for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
            folders_.insert(Key(p));
            if (p == p.parent_path()) break;
        }
    }

    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_;
};

// Makes `files` the file service for the lifetime of the object.
class UseFiles {
public:
    // Does not own files, which must outlive this object. Nested uses have to end in reverse
    // order, as scopes do, for the right service to come back.
    explicit UseFiles(FileSystem& files) : previous_(SetFiles(&files)) {}
    ~UseFiles() { SetFiles(previous_); }
    // A copy would put the previous service back a second time, perhaps over a newer one.
    UseFiles(const UseFiles&) = delete;
    UseFiles& operator=(const UseFiles&) = delete;

private:
    FileSystem* previous_;
};

}  // namespace pulp::test
