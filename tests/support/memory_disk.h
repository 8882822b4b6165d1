#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/store/disk_file.h"

namespace zorvane::test {

// A disk file in memory whose writes can be made to go wrong. Give Opener() to a FileStore and open any path.
class MemoryDisk : public UncountedObject<IDiskFile> {
 public:
  enum class Fault {
    Fail,    // That write does nothing; later ones work.
    Stop,    // That write and all later ones do nothing, as if the process had been killed.
    Tear,    // The same, but half of that write arrives.
    Refuse,  // That write and all later ones do nothing, until Heal. Syncing fails meanwhile.
  };

  explicit MemoryDisk(std::string image) : bytes(std::move(image)) {}

  DiskFileOpener Opener() {
    return [this](const std::filesystem::path&, IfMissing) { return RefPtr<IDiskFile>(this); };
  }
  // `write` counts from 1, from now on.
  void Inject(Fault fault, std::uint64_t write) {
    fault_ = fault;
    faultyWrite_ = writes + write;
  }
  bool FaultHappened() const { return writes >= faultyWrite_; }
  // Lets every write through again.
  void Heal() { faultyWrite_ = std::numeric_limits<std::uint64_t>::max(); }

  std::optional<std::uint64_t> GetPosition() const override { return position_; }
  std::optional<std::uint64_t> GetSize() const override { return bytes.size(); }
  DiskResult Sync() override { return IsStopped() ? DiskResult::Failed : DiskResult::Ok; }

  DiskResult SetPosition(std::uint64_t position) override {
    if (position > bytes.size()) {
      if (position > capacity || !AdmitWrite()) return DiskResult::CannotExtend;
      bytes.resize(position);
    }
    position_ = position;
    return DiskResult::Ok;
  }

  DiskResult Read(std::span<char> buffer, std::size_t& done) override {
    done = bytes.copy(buffer.data(), buffer.size(), position_);
    position_ += done;
    return done != 0 ? DiskResult::Ok : DiskResult::Refused;
  }

  DiskResult Write(std::string_view data, std::size_t& done) override {
    done = 0;
    if (position_ + data.size() > capacity) return DiskResult::Failed;
    if (AdmitWrite()) {
      done = data.size();
    } else if (fault_ == Fault::Tear && writes == faultyWrite_) {
      done = data.size() / 2;
    }
    bytes.replace(position_, done, data.substr(0, done));
    position_ += done;
    return done == data.size() ? DiskResult::Ok : DiskResult::Failed;
  }

  std::string bytes;
  std::uint64_t capacity = 64 << 20;
  std::uint64_t writes = 0;

 private:
  bool IsStopped() const { return fault_ != Fault::Fail && FaultHappened(); }
  bool AdmitWrite() { return ++writes != faultyWrite_ && !IsStopped(); }

  std::uint64_t position_ = 0;
  Fault fault_ = Fault::Fail;
  std::uint64_t faultyWrite_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace zorvane::test
