#include "cli/recorded_run.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/recalculate.h"

namespace hopvale::cli {

namespace {

class TextsSource : public InputSource {
 public:
  explicit TextsSource(const InputTexts& texts) : texts_(texts) {}
  std::string_view InputText(InputField field) override { return texts_[Index(field)]; }

 private:
  const InputTexts& texts_;
};

// For a run whose quantities are wanted, not its texts.
class NoSink : public ResultSink {
 public:
  void ReplaceResult(ResultField, std::string_view) override {}
  bool WantsTexts() const override { return false; }
};

class RecordingSink : public ResultSink {
 public:
  explicit RecordingSink(RecordedRun& run) : run_(run) {}
  void ReplaceResult(ResultField field, std::string_view text) override {
    run_.texts[Index(field)].assign(text);  // keeps the capacity of earlier runs
    run_.replaced[Index(field)] = true;
  }

 private:
  RecordedRun& run_;
};

// Writes a batch row as the results come: in result order, each once, each text and its TAB
// straight into room made for all fifteen, so that the row grows its string once.
class BatchRowSink : public ResultSink {
 public:
  explicit BatchRowSink(std::string& out) : out_(out), start_(out.size()) {
    out_.resize(start_ + kResultFields.size() * (kNumberTextCapacity + 1));
    cursor_ = out_.data() + start_;
  }
  void ReplaceResult(ResultField field, std::string_view text) override {
    if (Index(field) != written_ || text.size() > kNumberTextCapacity) {
      throw std::logic_error("a result out of order or longer than a number text");
    }
    std::memcpy(cursor_, text.data(), text.size());
    cursor_ += text.size();
    *cursor_++ = '\t';
    ++written_;
  }
  // The TABs of the fields not reached; the row ends after them.
  void Finish() {
    const std::size_t missing = kResultFields.size() - written_;
    std::memset(cursor_, '\t', missing);
    out_.resize(static_cast<std::size_t>(cursor_ + missing - out_.data()));
  }
  // Takes back the room, for a run that ended in something other than a calculation's failure.
  void Abandon() { out_.resize(start_); }

 private:
  std::string& out_;
  std::size_t start_;
  char* cursor_;
  std::size_t written_ = 0;
};

constexpr std::size_t LongestResultLabel() {
  std::size_t longest = 0;
  for (const auto& field : kResultFields) longest = std::max(longest, field.label.size());
  return longest;
}

}  // namespace

void AppendBatchRowOfRun(const InputTexts& texts, std::string& out, UnitSystem units) {
  TextsSource source(texts);
  BatchRowSink sink(out);
  try {
    Recalculate(source, sink, units);
    sink.Finish();
    out.append("\t\n");
  } catch (const Exception& failure) {
    sink.Finish();
    out.append(failure.ClassName());
    out.push_back('\t');
    out.append(failure.Message());
    out.push_back('\n');
  } catch (...) {
    sink.Abandon();
    throw;
  }
}

InputTexts InitialInputTexts(UnitSystem units) {
  InputTexts texts;
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    texts[i] = kInputFields[i].defaultText.In(units);
  }
  return texts;
}

void RunRecorded(const InputTexts& texts, RecordedRun& run, UnitSystem units) {
  run.replaced.fill(false);
  run.failed = false;
  run.failureKind.clear();
  run.failureMessage.clear();
  TextsSource source(texts);
  RecordingSink sink(run);
  try {
    Recalculate(source, sink, units);
  } catch (const Exception& failure) {
    run.failed = true;
    run.failureKind.assign(failure.ClassName());
    run.failureMessage.assign(failure.Message());
  }
}

bool RunHolding(const InputTexts& texts, UnitSystem units, HeldQuantities& held,
                std::string& failureKind, std::string& failureMessage) {
  failureKind.clear();
  failureMessage.clear();
  TextsSource source(texts);
  NoSink sink;
  try {
    Recalculate(source, sink, units, held);
  } catch (const Exception& failure) {
    failureKind.assign(failure.ClassName());
    failureMessage.assign(failure.Message());
    return false;
  }
  return true;
}

void AppendResultTable(const RecordedRun& run, std::string& out, UnitSystem units) {
  constexpr std::size_t kTextColumn = LongestResultLabel() + 2;
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    if (!run.replaced[i]) continue;
    const auto& field = kResultFields[i];
    out.append(field.label);
    out.append(kTextColumn - field.label.size(), ' ');
    out.append(run.texts[i]);
    const std::string_view unit = field.unit.In(units);
    if (!unit.empty()) {
      out.push_back(' ');
      out.append(unit);
    }
    out.push_back('\n');
  }
}

std::string ErrorBoxText(const RecordedRun& run) {
  if (!run.failed) return {};
  return run.failureMessage + ".";
}

void AppendNameTextLines(const RecordedRun& run, std::string& out) {
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    if (!run.replaced[i]) continue;
    out.append(TsvKey(kResultFields[i]));
    out.push_back('\t');
    out.append(run.texts[i]);
    out.push_back('\n');
  }
  if (run.failed) {
    out.append("error\t");
    out.append(run.failureKind);
    out.push_back('\t');
    out.append(run.failureMessage);
    out.push_back('\n');
  }
}

void AppendBatchRow(const RecordedRun& run, std::string& out) {
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    if (run.replaced[i]) out.append(run.texts[i]);
    out.push_back('\t');
  }
  if (run.failed) {
    out.append(run.failureKind);
    out.push_back('\t');
    out.append(run.failureMessage);
  } else {
    out.push_back('\t');
  }
  out.push_back('\n');
}

}  // namespace hopvale::cli
