#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

namespace zorvane {

class CIDataWindowCntCore;
struct CDataSet;

// Keeps a grid in step with the background work of its table. A timer shows the rows of a long load as they
// come, and once it has taken a while the page's message strip how many came; the end of a load, or of a move
// of the resident window, is shown at once.
class GridLoader {
 public:
  static constexpr int kLoadTimer = 1;

  // `onFinished` is called on the UI thread.
  // A part of `grid`, which owns it.
  GridLoader(CIDataWindowCntCore& grid, std::function<void()> onFinished);
  // Ends the table's background work.
  ~GridLoader();

  // Reloads the lookups too. An empty select leaves the grid empty.
  void Load(std::string_view select);
  // Repaints whenever that lookup has loaded.
  void WatchLookup(CDataSet& lookup);
  // Looks at the table now, and again until it has finished loading.
  void Follow();
  // Shows a load that has ended but is not shown yet.
  void CatchUp();
  // For a window that is created while a load is under way.
  void Resume();
  // Asks a paging table for the rows around these, when they come near the edge of what it has in memory.
  void EnsureRowsLoaded(int first, int last);

 private:
  // A handler for any thread, which has `work` done on the UI thread unless the loader is gone by then.
  std::function<void()> OnUiThread(std::function<void()> work) const;
  void KeepFollowing();
  void ShowProgress();
  void OnWindowMoved();

  CIDataWindowCntCore& grid_;
  std::function<void()> onFinished_;
  std::shared_ptr<void> life_ = std::make_shared<char>();
  std::atomic<bool> rowsDropped_ =
      false;  // The loading thread has emptied the table; the view is yet to follow.
  bool following_ = false;
  int ticksFollowed_ = 0;       // Of the load under way.
  bool progressShown_ = false;  // By the load under way.
};

}  // namespace zorvane
