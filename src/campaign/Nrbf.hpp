#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/PlayerData.hpp"
#include "platform/files/IoError.hpp"

namespace campaign {

/// "gamedata.bin" is a PlayerData in the MS-NRBF binary object format, so that a save from one
/// build reads in any other. The reader takes whatever is on disk: anything it does not fully
/// understand is refused with a SerializationException, never trusted.
class Nrbf {
 public:
  static constexpr std::string_view kLibraryName = "carom, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  /// What a read gives: a failure, or a well-formed stream that may or may not hold a PlayerData.
  struct Decoded {
    std::optional<PlayerData> record;
    std::optional<platform::IoError> failure;
  };

  /// The six records of one PlayerData: header, library, class, member reference, array, end.
  static std::string write(const PlayerData& record);

  /// Reads one object graph. A root of any other class than PlayerData reads fine but gives no
  /// record. Never allocates more than the stream's own size.
  static Decoded read(std::string_view bytes);

 private:
  struct Member {
    std::string name;
    std::int32_t referencedId = 0;
  };
  struct ClassRecord {
    std::int32_t id = 0;
    std::string name;
    std::int32_t libraryId = 0;
    std::vector<Member> members;
  };
  struct ArrayRecord {
    std::int32_t id = 0;
    std::string_view values;  // little-endian int32s, decoded only for the array the root names
  };

  explicit Nrbf(std::string_view bytes) : bytes_(bytes) {}

  Decoded readGraph();
  void readHeader();
  bool readRecord();
  void readLibrary();
  void readClass();
  void readMemberValues(ClassRecord& record);
  void readArray();
  Decoded resolveRoot();
  const ArrayRecord& arrayOf(const Member& member) const;
  static std::vector<std::int32_t> decode(std::string_view values);
  void checkIds();

  std::uint8_t readByte();
  std::int32_t readInt32();
  std::size_t readCount(std::size_t bytesPerItem);
  std::size_t checkedCount(std::int32_t count, std::size_t bytesPerItem) const;
  std::string readString();
  [[noreturn]] void fail(const std::string& message) const;

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::int32_t rootId_ = 0;
  std::vector<std::int32_t> libraryIds_;
  std::vector<std::int32_t> objectIds_;
  std::vector<ClassRecord> classes_;
  std::vector<ArrayRecord> arrays_;
};

}  // namespace campaign
