#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>

#include "foundation/store/disk_file.h"

namespace zorvane::test {

// Real files whose writes, counted over every file opened through Opener(), can be made to go wrong. It is
// for work that spans several files, where a MemoryDisk holds only one.
class FaultyFiles {
 public:
  enum class Fault {
    Fail,    // That write does nothing; later ones work.
    Stop,    // That write and all later ones do nothing, as if the process had been killed.
    Refuse,  // That write and all later ones do nothing, until Heal. Syncing fails meanwhile.
  };

  FaultyFiles() : state_(std::make_shared<State>()) {}

  DiskFileOpener Opener() const {
    return [state = state_](const std::filesystem::path& path, IfMissing ifMissing) -> RefPtr<IDiskFile> {
      return MakeRef<File>(OpenDiskFile(path, ifMissing), state);
    };
  }
  // `write` counts from 1, from now on.
  void Inject(Fault fault, std::uint64_t write) {
    state_->fault = fault;
    state_->faultyWrite = state_->writes + write;
  }
  bool FaultHappened() const { return state_->writes >= state_->faultyWrite; }
  // Lets every write through again.
  void Heal() { state_->faultyWrite = std::numeric_limits<std::uint64_t>::max(); }
  std::uint64_t Writes() const { return state_->writes; }

 private:
  struct State {
    bool IsStopped() const { return fault != Fault::Fail && writes >= faultyWrite; }
    bool AdmitWrite() { return ++writes != faultyWrite && !IsStopped(); }

    std::uint64_t writes = 0;
    Fault fault = Fault::Fail;
    std::uint64_t faultyWrite = std::numeric_limits<std::uint64_t>::max();
  };

  class File : public EsObject<IDiskFile> {
   public:
    File(RefPtr<IDiskFile> real, std::shared_ptr<State> state)
        : real_(std::move(real)), state_(std::move(state)) {}

    std::optional<std::uint64_t> GetPosition() const override { return real_->GetPosition(); }
    std::optional<std::uint64_t> GetSize() const override { return real_->GetSize(); }
    DiskResult Read(std::span<char> buffer, std::size_t& done) override { return real_->Read(buffer, done); }
    DiskResult SetPosition(std::uint64_t position) override {
      const bool extends = position > real_->GetSize().value_or(0);
      if (extends && !state_->AdmitWrite()) return DiskResult::CannotExtend;
      return real_->SetPosition(position);
    }
    DiskResult Write(std::string_view bytes, std::size_t& done) override {
      done = 0;
      return state_->AdmitWrite() ? real_->Write(bytes, done) : DiskResult::Failed;
    }
    DiskResult Sync() override { return state_->IsStopped() ? DiskResult::Failed : real_->Sync(); }

   private:
    const RefPtr<IDiskFile> real_;
    const std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_;
};

}  // namespace zorvane::test
