#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The progress and the abort key of a long operation that runs inside a
// command handler, between UM_BEGINBUSY and UM_ENDBUSY, while the message
// loop does not run: the main window's status line hears of the progress at
// most every ProgressInterval milliseconds of the tick count, and the user
// stops the operation with one key, read through the asynchronous key state.
// Where an operation looks at its key, and where it sends its busy messages,
// stays with the operation, since each orders them its own way.
class TLongOperation {
 public:
  static constexpr uint32_t ProgressInterval = 500;
  // Progress is due once the deadline has come, or only once it has passed.
  enum class TDue { Reached, Passed };

  // The first deadline is ProgressInterval from now.
  explicit TLongOperation(int abortKey, TDue due = TDue::Reached);

  // One look at the key with its answer dropped, so that a press from before
  // the operation does not count.
  void ForgetKey() { KeyPressed(); }
  // The key is down or was pressed since the previous look.
  bool KeyPressed() const;
  bool Due() const;
  // The text goes to the status line; the next deadline is ProgressInterval from now.
  void Report(const std::string& text);
  // For an operation that looks at its key only at its deadlines: there true
  // when the key was pressed, otherwise the text, made only then, is
  // reported. Before the deadline false, without a look at the key.
  bool StopAtDeadline(const std::function<std::string()>& text);

 private:
  int AbortKey;
  TDue DueWhen;
  uint32_t Deadline;
};
