#pragma once

#include <filesystem>

#include "foundation/esxml.h"
#include "model/environment/config_fault.h"
#include "platform/lock.h"

namespace zorvane {

class CBallGroup;
class CBallRegions;

// Appends the set as a "ballregions" element, numbered by its place, to a "ballgroup" element.
EsXmlNode& AddUserRegionSet(EsXmlNode& groupElement, const CBallRegions& set);

// The document behind "config.xml"; docs/formats.md lists its elements. The operations here take its lock.
// The element operations do not: hold GetLock() while walking or changing the tree. The user's region sets
// are kept by user_regions.cpp.
class CConfigDocument : public CEsXmlDocument {
 public:
  static constexpr std::size_t kMaxFileSize = 62'914'560;

  RecursiveLock& GetLock() const { return lock_; }

  // False, with the document as it was, when the file is unreadable, empty or too large. A file that reads
  // but does not parse whole counts as loaded, leaves the document empty, and Save never overwrites it.
  bool Load(const std::filesystem::path& file);
  // Why the last Load failed or left the document empty.
  const ConfigFault& LoadFault() const { return loadFault_; }
  // Replaces the file in one step. Only its owner may read it, as it can hold the database password.
  bool Save(const std::filesystem::path& file) const;
  // Starts over with the settings of a new installation and the default lottery kind.
  void CreateDefaultConfig();

  // The element that everything else hangs under; null when the document holds no configuration.
  EsXmlNode* FindProductElement() { return FindNode("zorvane", 2); }
  // The "lotteryrule" element of an installed kind, or null. Codes that differ only in letter case name one
  // kind, as they name the same tables: the first entry of exactly that code, else the first of that code in
  // other letter case.
  EsXmlNode* FindLotteryEntry(std::string_view code);

  // The "ballgroup" element that holds the user's region sets of that group, or null.
  const EsXmlNode* FindUserBallGroup(std::string_view lotteryCode, std::string_view groupCode) const;
  // Adds the stored region sets to the group, behind its own. They are read by position: an element of
  // another name, without a code or with a negative order number holds none, and the later ones are still
  // read. Numbers that the group lacks, and regions and sets whose order number or code is taken, are left
  // out.
  void ReadUserRegionSets(std::string_view lotteryCode, CBallGroup& group) const;
  // Stores the group's user-defined sets in place of the ones that ReadUserRegionSets gives the group; the
  // elements that it passes over, and those whose sets the group refuses, stay. It does not save the file.
  bool WriteUserRegionSets(std::string_view lotteryCode, const CBallGroup& group);

 private:
  mutable RecursiveLock lock_;
  std::filesystem::path unparsedPath_;
  ConfigFault loadFault_;
};

}  // namespace zorvane
