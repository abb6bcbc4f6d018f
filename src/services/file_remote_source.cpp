/*
 * Serves a document from a local file through the RemoteDocumentSource interface; the source keeps
 * only the path and the size limit, so each call looks at the disk anew.
 */
#include <utility>

#include "platform/file_reader.hpp"
#include "services/remote_sources.hpp"

namespace tt {
namespace {

class FileRemoteSource : public RemoteDocumentSource {
public:
    FileRemoteSource(std::filesystem::path file, std::size_t maxBytes) : m_file(std::move(file)), m_maxBytes(maxBytes) {}

    // A stop request is not looked at: a read once begun runs to its end.
    std::optional<std::string> Read(const std::atomic<bool>& stopping, std::string& error) override {
        (void)stopping;
        std::error_code ec;
        // With an error code exists returns false instead of throwing, so a path that cannot be
        // checked is also reported as not existing.
        if (!std::filesystem::exists(m_file, ec)) {
            error = m_file.string() + " does not exist";
            return std::nullopt;
        }
        std::string why;
        std::optional<std::string> text = ReadRegularFile(m_file, m_maxBytes, why);
        if (!text) error = m_file.string() + ": " + why;
        return text;
    }
    std::string Describe() const override { return m_file.string(); }
    // The file is optional: without it there are no remote values, and nothing is wrong.
    RemoteConfigAvailability Availability() const override {
        std::error_code ec;
        // This holds only for the moment of the call, so Read checks the file again for itself.
        return std::filesystem::exists(m_file, ec) ? RemoteConfigAvailability::Available : RemoteConfigAvailability::Missing;
    }

private:
    std::filesystem::path m_file;
    std::size_t m_maxBytes;
};

}  // namespace

std::unique_ptr<RemoteDocumentSource> MakeFileRemoteSource(std::filesystem::path file, std::size_t maxBytes) {
    return std::make_unique<FileRemoteSource>(std::move(file), maxBytes);
}

}  // namespace tt
