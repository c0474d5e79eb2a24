/*
 * Writes a star record as a binary serialization stream and reads such a stream back. Writing
 * emits one fixed sequence of records. Reading has two stages: the first walks the records in
 * order, moving one shared position through the bytes and collecting ids, classes and arrays; the
 * second sorts the ids, follows the references and decodes the star array of the root object. Bad
 * input is reported by throwing from any depth, and the public read turns that into a returned
 * error.
 */
#include "campaign/Nrbf.hpp"

#include <algorithm>

#include "platform/base/Numbers.hpp"

namespace campaign {

namespace {
constexpr std::uint8_t kHeader = 0x00;
constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t kMemberReference = 0x09;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kLibrary = 0x0C;
constexpr std::uint8_t kArrayOfPrimitive = 0x0F;
constexpr std::uint8_t kPrimitiveArrayType = 0x07;
constexpr std::uint8_t kInt32 = 0x08;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kStarsId = 3;
constexpr std::string_view kClassName = "PlayerData";
constexpr std::string_view kStarsName = "stars";

std::string num(long long value) { return platform::Numbers::formatInt(value); }

void putByte(std::string& out, std::uint8_t value) { out.push_back(static_cast<char>(value)); }

void putInt32(std::string& out, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  // The low byte goes first. Shifting the unsigned copy works for negative values too: -1 becomes
  // four bytes of 0xFF.
  for (int shift = 0; shift < 32; shift += 8) putByte(out, static_cast<std::uint8_t>(bits >> shift));
}

// Texts carry their byte count as a 7-bit variable-length integer, low bits first.
void putString(std::string& out, std::string_view text) {
  auto count = static_cast<std::uint32_t>(text.size());
  // Each byte carries seven bits, with the top bit set while more follow: a length of 200 goes out
  // as 0xC8, 0x01.
  while (count >= 0x80) {
    putByte(out, static_cast<std::uint8_t>(count | 0x80));
    count >>= 7;
  }
  putByte(out, static_cast<std::uint8_t>(count));
  out.append(text);
}
}  // namespace

std::string Nrbf::write(const PlayerData& record) {
  std::string out;
  out.reserve(64 + kLibraryName.size() + 4 * record.stars.size());
  putByte(out, kHeader);
  putInt32(out, kRootId);
  putInt32(out, -1);
  putInt32(out, 1);
  putInt32(out, 0);
  putByte(out, kLibrary);
  putInt32(out, kLibraryId);
  putString(out, kLibraryName);
  putByte(out, kClassWithMembersAndTypes);
  putInt32(out, kRootId);
  putString(out, kClassName);
  putInt32(out, 1);
  putString(out, kStarsName);
  putByte(out, kPrimitiveArrayType);
  putByte(out, kInt32);
  putInt32(out, kLibraryId);
  putByte(out, kMemberReference);
  // The class holds only this reference. The array record after it must carry the same id, since
  // that is how a reader joins the two.
  putInt32(out, kStarsId);
  putByte(out, kArrayOfPrimitive);
  putInt32(out, kStarsId);
  putInt32(out, static_cast<std::int32_t>(record.stars.size()));
  putByte(out, kInt32);
  for (std::int32_t value : record.stars) putInt32(out, value);
  putByte(out, kMessageEnd);
  return out;
}

Nrbf::Decoded Nrbf::read(std::string_view bytes) {
  try {
    return Nrbf(bytes).readGraph();
  } catch (const platform::IoError& failure) {
    return {std::nullopt, failure};
  }
}

Nrbf::Decoded Nrbf::readGraph() {
  if (bytes_.empty()) fail("Attempting to deserialize an empty stream.");
  readHeader();
  // The body is empty because readRecord does the work and gives false at the message end record;
  // bytes after that record are not looked at.
  while (readRecord()) {
  }
  return resolveRoot();
}

void Nrbf::readHeader() {
  if (readByte() != kHeader) fail("The stream does not start with a serialization header.");
  // Kept until every record has been read, because only then can the root be looked up among them.
  rootId_ = readInt32();
  readInt32();  // the header id names nothing we need
  std::int32_t major = readInt32();
  std::int32_t minor = readInt32();
  if (major != 1 || minor != 0) fail("Binary format version " + num(major) + "." + num(minor) + " is not supported.");
}

bool Nrbf::readRecord() {
  // Running out of bytes between two records gets a message of its own; running out inside one is
  // caught by readByte or checkedCount.
  if (pos_ == bytes_.size()) fail("The stream ends without a message end record.");
  std::size_t at = pos_;
  std::uint8_t type = readByte();
  switch (type) {
    case kLibrary:
      readLibrary();
      return true;
    case kClassWithMembersAndTypes:
      readClass();
      return true;
    case kArrayOfPrimitive:
      readArray();
      return true;
    case kMessageEnd:
      return false;
    // Nothing tells how long a record of another type is, so it cannot be skipped and the read has
    // to stop.
    default:
      fail("Record type " + num(type) + " at byte " + num(static_cast<long long>(at)) + " is not supported.");
  }
}

void Nrbf::readLibrary() {
  libraryIds_.push_back(readInt32());
  readString();  // any library may define PlayerData
}

void Nrbf::readClass() {
  ClassRecord record;
  record.id = readInt32();
  objectIds_.push_back(record.id);
  record.name = readString();
  // Every member needs at least a name, its type, its element type and a 5-byte reference.
  std::size_t count = readCount(8);
  // The count is checked before this allocation: with 80 bytes left at most 10 members pass, so a
  // damaged count cannot ask for more than the stream could hold.
  record.members.resize(count);
  // The stream lists all the names, then all the types, then all the element types, so these loops
  // cannot be merged into one.
  for (Member& member : record.members) member.name = readString();
  for (const Member& member : record.members)
    if (std::uint8_t type = readByte(); type != kPrimitiveArrayType)
      fail("Member '" + member.name + "' is of binary type " + num(type) + "; only int32 arrays are supported.");
  for (const Member& member : record.members)
    if (std::uint8_t type = readByte(); type != kInt32)
      fail("Member '" + member.name + "' is an array of primitive type " + num(type) + "; only int32 is supported.");
  record.libraryId = readInt32();
  readMemberValues(record);
  classes_.push_back(std::move(record));
}

void Nrbf::readMemberValues(ClassRecord& record) {
  for (Member& member : record.members) {
    if (std::uint8_t type = readByte(); type != kMemberReference)
      fail("The value of member '" + member.name + "' is record type " + num(type) + ", not a member reference.");
    // The array may come later in the stream, so the id is only noted here and looked up in
    // resolveRoot.
    member.referencedId = readInt32();
  }
}

void Nrbf::readArray() {
  ArrayRecord record;
  record.id = readInt32();
  objectIds_.push_back(record.id);
  std::int32_t length = readInt32();
  if (std::uint8_t type = readByte(); type != kInt32)
    fail("Array id " + num(record.id) + " holds primitive type " + num(type) + "; only int32 is supported.");
  // Checked after the type byte has been read, so that the bytes left are counted from the first
  // value. The check also keeps the multiplication by 4 within the size of the stream.
  std::size_t size = 4 * checkedCount(length, 4);
  record.values = bytes_.substr(pos_, size);
  pos_ += size;
  arrays_.push_back(record);
}

Nrbf::Decoded Nrbf::resolveRoot() {
  // Has to come first: the binary searches here and in arrayOf need the ids and the arrays sorted.
  checkIds();
  for (const ClassRecord& record : classes_) {
    if (!std::binary_search(libraryIds_.begin(), libraryIds_.end(), record.libraryId))
      fail("Class '" + record.name + "' names library id " + num(record.libraryId) +
           ", which the stream never defines.");
    // Called for its throw alone, so a dangling reference fails the read even in a class that is
    // not the root.
    for (const Member& member : record.members) arrayOf(member);
  }
  auto root = std::find_if(classes_.begin(), classes_.end(), [&](const ClassRecord& c) { return c.id == rootId_; });
  if (root == classes_.end()) {
    if (!std::binary_search(objectIds_.begin(), objectIds_.end(), rootId_))
      fail("The root object id " + num(rootId_) + " is not in the stream.");
    return {};  // the root is a bare array, not a PlayerData
  }
  // A root of another class is not an error and yields no record, whereas a PlayerData without its
  // stars member fails.
  if (root->name != kClassName) return {};
  auto stars =
      std::find_if(root->members.begin(), root->members.end(), [](const Member& m) { return m.name == kStarsName; });
  if (stars == root->members.end()) fail("Class 'PlayerData' has no member 'stars'.");
  return {PlayerData(decode(arrayOf(*stars).values)), std::nullopt};
}

std::vector<std::int32_t> Nrbf::decode(std::string_view values) {
  std::vector<std::int32_t> out(values.size() / 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint32_t bits = 0;
    // The bytes 0x2C, 0x01, 0, 0 give 44 + 256 = 300. Going through uint8_t first keeps a byte of
    // 0x80 or more from spreading its sign into the higher bits.
    for (std::size_t b = 0; b < 4; ++b)
      bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(values[4 * i + b])) << (8 * b);
    out[i] = static_cast<std::int32_t>(bits);
  }
  return out;
}

// Ids are sorted first, so a stream of many small records costs n log n, not n squared.
void Nrbf::checkIds() {
  // Libraries and objects are checked apart, so a library and an object may share an id, but a
  // class and an array may not.
  for (auto* ids : {&libraryIds_, &objectIds_}) {
    std::sort(ids->begin(), ids->end());
    if (auto twice = std::adjacent_find(ids->begin(), ids->end()); twice != ids->end())
      fail("The id " + num(*twice) + " is defined twice.");
  }
  std::sort(arrays_.begin(), arrays_.end(), [](const ArrayRecord& a, const ArrayRecord& b) { return a.id < b.id; });
}

const Nrbf::ArrayRecord& Nrbf::arrayOf(const Member& member) const {
  auto found = std::lower_bound(arrays_.begin(), arrays_.end(), member.referencedId,
                                [](const ArrayRecord& a, std::int32_t id) { return a.id < id; });
  // lower_bound stops at the first id that is not smaller, which may be a larger one: with arrays
  // 3 and 7, a reference to 5 lands on 7 and is refused.
  if (found == arrays_.end() || found->id != member.referencedId)
    fail("Member '" + member.name + "' refers to object id " + num(member.referencedId) +
         ", which is not an int32 array in the stream.");
  return *found;
}

std::uint8_t Nrbf::readByte() {
  if (pos_ >= bytes_.size()) fail("End of Stream encountered before parsing was completed.");
  return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::int32_t Nrbf::readInt32() {
  std::uint32_t bits = 0;
  for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<std::uint32_t>(readByte()) << shift;
  return static_cast<std::int32_t>(bits);
}

std::size_t Nrbf::readCount(std::size_t bytesPerItem) { return checkedCount(readInt32(), bytesPerItem); }

std::size_t Nrbf::checkedCount(std::int32_t count, std::size_t bytesPerItem) const {
  std::size_t left = bytes_.size() - pos_;
  // Refused before the cast below, which would turn a negative count into a huge one.
  if (count < 0) fail("The count " + num(count) + " is negative.");
  // Dividing the bytes left, instead of multiplying the count, cannot overflow: 10 bytes left at 4
  // an item allow 2 items.
  if (static_cast<std::size_t>(count) > left / bytesPerItem)
    fail("The count " + num(count) + " is beyond the " + num(static_cast<long long>(left)) + " bytes left.");
  return static_cast<std::size_t>(count);
}

std::string Nrbf::readString() {
  std::uint32_t count = 0;
  for (int shift = 0;; shift += 7) {
    std::uint8_t part = readByte();
    // A fifth byte has room for only three more bits in a non-negative int32. Anything above 0x07,
    // a continuation bit included, is refused, which also ends the loop after five bytes at most.
    if (shift == 28 && part > 0x07)
      fail("A text length at byte " + num(static_cast<long long>(pos_ - 1)) + " is too long.");
    count |= static_cast<std::uint32_t>(part & 0x7F) << shift;
    if (!(part & 0x80)) break;
  }
  std::size_t size = checkedCount(static_cast<std::int32_t>(count), 1);
  std::string text(bytes_.substr(pos_, size));
  pos_ += size;
  return text;
}

// Never returns; readRecord's default case and the checks that go on to use a value just tested
// depend on that.
void Nrbf::fail(const std::string& message) const { throw platform::IoError{"SerializationException", message}; }

}  // namespace campaign
