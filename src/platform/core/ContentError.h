#pragma once
#include <stdexcept>
#include <string>

namespace pulp {

// A problem in a content file: names the file, the JSON path and what is wrong.
// Thrown inside loaders and caught where a load starts, so a bad file stops that
// load cleanly and never takes the game down.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string jsonPath, const std::string& message)
        : std::runtime_error(Compose(file, jsonPath, message)),
          file_(std::move(file)),
          path_(std::move(jsonPath)),
          message_(message) {}

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }
    const std::string& message() const { return message_; }

private:
    static std::string Compose(const std::string& file, const std::string& path, const std::string& message) {
        std::string text = file.empty() ? std::string("<content>") : file;
        if (!path.empty()) text += " at " + path;
        return text + ": " + message;
    }

    std::string file_, path_, message_;
};

}  // namespace pulp
