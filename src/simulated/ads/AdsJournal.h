#pragma once
// Where the simulated ad network writes down every call it gets and every callback it makes,
// in order, one JSON record per line. The file sink appends each record with a single write,
// so a crash leaves at worst one torn last line, which the next open cuts away; tests read
// the same records from the memory sink.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace simulated::ads {

class AdsJournal {
public:
    virtual ~AdsJournal() = default;
    virtual void Write(const engine::Json& record) = 0;
};

class MemoryAdsJournal final : public AdsJournal {
public:
    void Write(const engine::Json& record) override { records.push_back(record); }
    const std::vector<engine::Json>& Records() const { return records; }
    // The "name" of every record, in order: what tests compare.
    std::vector<std::string> Names() const;
    void Clear() { records.clear(); }

private:
    std::vector<engine::Json> records;
};

class FileAdsJournal final : public AdsJournal {
public:
    // Opens (creating the folder and file) for appending; a failure is logged once and the
    // journal then drops records.
    explicit FileAdsJournal(const std::filesystem::path& file);
    ~FileAdsJournal() override;
    FileAdsJournal(const FileAdsJournal&) = delete;
    FileAdsJournal& operator=(const FileAdsJournal&) = delete;

    void Write(const engine::Json& record) override;
    // Complete records, one per line, in one write (callers that batch).
    void WriteLines(std::string_view lines);
    bool IsOpen() const { return fd >= 0; }

private:
    int fd = -1;
    std::string path;
    bool writeFailed = false;
};

}  // namespace simulated::ads
