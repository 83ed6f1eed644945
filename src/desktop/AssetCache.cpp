#include "desktop/AssetCache.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

constexpr std::array<char, 8> kMagic = {'M', 'D', 'C', 'A', 'C', 'H', 'E', '\n'};
// Bumped whenever the layout below changes.
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kKeyBytes = 16;
// magic, version, entry count, index bytes, payload bytes, code key, checksum, reserved.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 8 + kKeyBytes + 4 + 4;
constexpr const char* kSuffix = ".cache";

bool IsPlainName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32_z(0UL, bytes.data(), bytes.size()));
}

// Reads fixed-size fields in the host's byte order; a file from another byte order fails its
// checks and is made again.
class Reader final {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    template <typename T>
    bool Take(T& value) {
        if (m_bytes.size() - m_at < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool Take(std::string& text, std::size_t length) {
        if (m_bytes.size() - m_at < length) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(  // NOLINT(*-reinterpret-cast)
                        m_bytes.data() + m_at),
                    length);
        m_at += length;
        return true;
    }
    std::size_t At() const { return m_at; }

  private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

class Writer final {
  public:
    template <typename T>
    void Put(const T& value) {
        const auto* first =
            reinterpret_cast<const std::byte*>(&value);  // NOLINT(*-reinterpret-cast)
        m_bytes.insert(m_bytes.end(), first, first + sizeof(T));
    }
    void Put(std::span<const std::uint8_t> bytes) {
        const auto* first =
            reinterpret_cast<const std::byte*>(bytes.data());  // NOLINT(*-reinterpret-cast)
        m_bytes.insert(m_bytes.end(), first, first + bytes.size());
    }
    void Put(std::string_view text) {
        const auto* first =
            reinterpret_cast<const std::byte*>(text.data());  // NOLINT(*-reinterpret-cast)
        m_bytes.insert(m_bytes.end(), first, first + text.size());
    }
    std::vector<std::byte>& Bytes() { return m_bytes; }

  private:
    std::vector<std::byte> m_bytes;
};

std::array<char, kKeyBytes> KeyField(const std::string& codeKey) {
    std::array<char, kKeyBytes> field{};
    std::copy_n(codeKey.begin(), std::min(codeKey.size(), kKeyBytes), field.begin());
    return field;
}

bool SizesFit(std::uint32_t kind, std::uint32_t width, std::uint32_t height, std::uint64_t bytes) {
    if (kind == 1U) {
        return width > 0 && height > 0 && width <= AssetCache::kMaxSide &&
               height <= AssetCache::kMaxSide &&
               bytes == std::uint64_t{width} * height * engine::Texture2D::kBytesPerPixel;
    }
    return kind == 2U && height == 1U && width <= AssetCache::kMaxSamples &&
           bytes == std::uint64_t{width} * sizeof(float);
}

// The whole file, or nothing when it is missing, unreadable or larger than the limit.
std::vector<std::uint8_t> ReadWhole(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return {};
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > AssetCache::kMaxFileBytes) {
        return {};
    }
    // One byte more than expected shows a file that grew while being read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1U);
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    bytes.resize(read);
    return bytes;
}

}  // namespace

AssetCache::AssetCache(std::filesystem::path folder, std::string family, std::string codeKey)
    : m_folder(std::move(folder)), m_family(std::move(family)), m_codeKey(std::move(codeKey)) {
    if (!IsPlainName(m_family) || !IsPlainName(m_codeKey)) {
        throw std::invalid_argument("AssetCache: family and code key must be plain names");
    }
    if (!m_folder.empty()) {
        Read();
    }
}

std::filesystem::path AssetCache::File() const {
    return m_folder.empty() ? std::filesystem::path()
                            : m_folder / (m_family + "-" + m_codeKey + kSuffix);
}

void AssetCache::Read() {
    m_file = ReadWhole(File());
    if (m_file.empty()) {
        return;
    }
    if (!Parse()) {
        m_entries.clear();
        m_file.clear();
        m_dirty = true;
        engine::Log::Info(
            "Asset cache: a damaged or foreign cache file was ignored and is made anew");
    }
}

bool AssetCache::Parse() {
    Reader header(m_file);
    std::array<char, 8> magic{};
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    std::uint64_t indexBytes = 0;
    std::uint64_t payloadBytes = 0;
    std::array<char, kKeyBytes> key{};
    std::uint32_t checksum = 0;
    std::uint32_t reserved = 0;
    if (!header.Take(magic) || !header.Take(version) || !header.Take(count) ||
        !header.Take(indexBytes) || !header.Take(payloadBytes) || !header.Take(key) ||
        !header.Take(checksum) || !header.Take(reserved)) {
        return false;
    }
    if (magic != kMagic || version != kVersion || key != KeyField(m_codeKey) ||
        count > kMaxEntries || indexBytes > kMaxFileBytes || payloadBytes > kMaxFileBytes ||
        m_file.size() != kHeaderBytes + indexBytes + payloadBytes) {
        return false;
    }
    const std::span<const std::uint8_t> body = std::span(m_file).subspan(kHeaderBytes);
    if (Checksum(body) != checksum) {
        return false;
    }
    const std::span<const std::uint8_t> index = body.first(indexBytes);
    const std::span<const std::uint8_t> payload = body.subspan(indexBytes);
    Reader entries(index);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLength = 0;
        std::uint32_t kind = 0;
        Entry entry;
        std::uint64_t offset = 0;
        std::uint64_t bytes = 0;
        std::string name;
        if (!entries.Take(nameLength) || !entries.Take(kind) || !entries.Take(entry.width) ||
            !entries.Take(entry.height) || !entries.Take(offset) || !entries.Take(bytes) ||
            nameLength > kMaxNameLength || !entries.Take(name, nameLength) ||
            !SizesFit(kind, entry.width, entry.height, bytes) || offset > payload.size() ||
            bytes > payload.size() - offset || m_entries.contains(name)) {
            return false;
        }
        entry.kind = static_cast<Kind>(kind);
        entry.bytes = payload.subspan(offset, bytes);
        m_entries.emplace(std::move(name), std::move(entry));
    }
    return entries.At() == index.size();
}

const AssetCache::Entry* AssetCache::Find(std::string_view name, Kind kind) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end() || found->second.kind != kind) {
        ++m_misses;
        return nullptr;
    }
    ++m_hits;
    found->second.used = true;
    return &found->second;
}

void AssetCache::Keep(std::string_view name, Entry entry) {
    if (m_folder.empty() || name.size() > kMaxNameLength ||
        !SizesFit(static_cast<std::uint32_t>(entry.kind), entry.width, entry.height,
                  entry.owned.size())) {
        return;
    }
    entry.bytes = entry.owned;
    entry.used = true;
    m_entries.insert_or_assign(std::string(name), std::move(entry));
    m_dirty = true;
}

engine::Texture2D AssetCache::Pixels(std::string_view name, const PixelMaker& make) {
    if (const Entry* entry = Find(name, Kind::Pixels)) {
        engine::Texture2D texture(static_cast<int>(entry->width), static_cast<int>(entry->height));
        std::copy(entry->bytes.begin(), entry->bytes.end(), texture.Pixels().begin());
        return texture;
    }
    engine::Texture2D texture = make();
    Entry entry;
    entry.kind = Kind::Pixels;
    entry.width = static_cast<std::uint32_t>(texture.Width());
    entry.height = static_cast<std::uint32_t>(texture.Height());
    entry.owned.assign(texture.Pixels().begin(), texture.Pixels().end());
    Keep(name, std::move(entry));
    return texture;
}

std::vector<float> AssetCache::Samples(std::string_view name, const SampleMaker& make) {
    if (const Entry* entry = Find(name, Kind::Samples)) {
        std::vector<float> samples(entry->width);
        if (!samples.empty()) {
            std::memcpy(samples.data(), entry->bytes.data(), entry->bytes.size());
        }
        return samples;
    }
    std::vector<float> samples = make();
    Entry entry;
    entry.kind = Kind::Samples;
    entry.width = static_cast<std::uint32_t>(std::min<std::size_t>(samples.size(), UINT32_MAX));
    entry.height = 1;
    const auto* first =
        reinterpret_cast<const std::uint8_t*>(samples.data());  // NOLINT(*-reinterpret-cast)
    entry.owned.assign(first, first + samples.size() * sizeof(float));
    Keep(name, std::move(entry));
    return samples;
}

std::vector<std::byte> AssetCache::Serialize() const {
    Writer index;
    std::uint64_t offset = 0;
    std::uint32_t count = 0;
    for (const auto& [name, entry] : m_entries) {
        if (!entry.used) {
            continue;
        }
        ++count;
        index.Put(static_cast<std::uint32_t>(name.size()));
        index.Put(static_cast<std::uint32_t>(entry.kind));
        index.Put(entry.width);
        index.Put(entry.height);
        index.Put(offset);
        index.Put(static_cast<std::uint64_t>(entry.bytes.size()));
        index.Put(std::string_view(name));
        offset += entry.bytes.size();
    }
    Writer body;
    body.Bytes() = std::move(index.Bytes());
    const std::uint64_t indexBytes = body.Bytes().size();
    body.Bytes().reserve(indexBytes + offset);
    for (const auto& [name, entry] : m_entries) {
        if (entry.used) {
            body.Put(entry.bytes);
        }
    }
    const std::span<const std::uint8_t> bodyBytes(
        reinterpret_cast<const std::uint8_t*>(body.Bytes().data()),  // NOLINT(*-reinterpret-cast)
        body.Bytes().size());
    Writer file;
    file.Put(kMagic);
    file.Put(kVersion);
    file.Put(count);
    file.Put(indexBytes);
    file.Put(offset);
    file.Put(KeyField(m_codeKey));
    file.Put(Checksum(bodyBytes));
    file.Put(std::uint32_t{0});
    file.Put(bodyBytes);
    return std::move(file.Bytes());
}

void AssetCache::Save() {
    if (!m_dirty || m_folder.empty()) {
        return;
    }
    m_dirty = false;
    try {
        std::filesystem::create_directories(m_folder);
        engine::AtomicFile::Write(File(), Serialize());
    } catch (const std::exception&) {
        Disable();
        return;
    }
    Prune();
}

void AssetCache::Disable() {
    engine::Log::Info("Asset cache: the cache folder cannot be written; running without a cache");
    m_folder.clear();
}

void AssetCache::Prune() const {
    const std::string prefix = m_family + "-";
    const std::string ours = File().filename().string();
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(m_folder, error)) {
        const std::string name = item.path().filename().string();
        if (name != ours && name.starts_with(prefix) && name.ends_with(kSuffix) &&
            IsPlainName(
                name.substr(prefix.size(), name.size() - prefix.size() - std::strlen(kSuffix))) &&
            item.is_regular_file(error)) {
            std::filesystem::remove(item.path(), error);
        }
    }
}
