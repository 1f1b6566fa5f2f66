#include "cli/recorded_run.h"

#include <cstddef>
#include <optional>
#include <stdexcept>

#include "calc/exceptions.h"
#include "calc/recalculate.h"
#include "cli/run_formats.h"

namespace hopvale::cli {

namespace {

// The calculation asks for the fields in table order, so the next position is tried before a
// search by name.
template <typename Table>
std::size_t FieldPosition(const Table& table, std::size_t& next, std::string_view controlName,
                          std::optional<std::size_t> (*search)(std::string_view)) {
  std::size_t at = next;
  // The calculation passes the very names of the table as a rule, so equal addresses settle
  // most lookups before any character is compared.
  if (at >= table.size() ||
      (table[at].controlName.data() != controlName.data() &&
       table[at].controlName != controlName) ||
      table[at].controlName.size() != controlName.size()) {
    const auto found = search(controlName);
    if (!found) throw std::invalid_argument("unknown field " + std::string(controlName));
    at = *found;
  }
  next = at + 1;
  return at;
}

class TextsSource : public InputSource {
 public:
  explicit TextsSource(const InputTexts& texts) : texts_(texts) {}
  std::string InputText(std::string_view controlName) override {
    return std::string(texts_[FieldPosition(kInputFields, next_, controlName, InputFieldIndex)]);
  }

 private:
  const InputTexts& texts_;
  std::size_t next_ = 0;
};

class RecordingSink : public ResultSink {
 public:
  explicit RecordingSink(RecordedRun& run) : run_(run) {}
  void ReplaceResult(std::string_view controlName, const std::string& text) override {
    const std::size_t at = FieldPosition(kResultFields, next_, controlName, ResultFieldIndex);
    run_.texts[at].assign(text);  // keeps the capacity of earlier runs
    run_.replaced[at] = true;
  }

 private:
  RecordedRun& run_;
  std::size_t next_ = 0;
};

// Writes a batch row as the results come. They come in table order, each once; a result out of
// that order is noted, and the caller then builds the row the general way.
class BatchRowSink : public ResultSink {
 public:
  explicit BatchRowSink(std::string& out) : out_(out) {}
  void ReplaceResult(std::string_view controlName, const std::string& text) override {
    const std::size_t at = FieldPosition(kResultFields, next_, controlName, ResultFieldIndex);
    if (at < written_) {
      outOfOrder_ = true;
      return;
    }
    out_.append(at - written_, '\t');  // fields passed over stay empty
    out_.append(text);
    out_.push_back('\t');
    written_ = at + 1;
  }
  // The TABs of the fields not reached.
  void Finish() { out_.append(kResultFields.size() - written_, '\t'); }
  bool OutOfOrder() const { return outOfOrder_; }

 private:
  std::string& out_;
  std::size_t next_ = 0;
  std::size_t written_ = 0;
  bool outOfOrder_ = false;
};

}  // namespace

void AppendBatchRowOfRun(const InputTexts& texts, std::string& out) {
  const std::size_t rowStart = out.size();
  TextsSource source(texts);
  BatchRowSink sink(out);
  try {
    Recalculate(source, sink);
    if (!sink.OutOfOrder()) {
      sink.Finish();
      out.append("\t\n");
      return;
    }
  } catch (const Exception& failure) {
    if (!sink.OutOfOrder()) {
      sink.Finish();
      out.append(failure.ClassName());
      out.push_back('\t');
      out.append(failure.Message());
      out.push_back('\n');
      return;
    }
  }
  // The calculation is deterministic: run it again the general way.
  out.resize(rowStart);
  RecordedRun run;
  RunRecorded(texts, run);
  AppendBatchRow(run, out);
}

InputTexts InitialInputTexts() {
  InputTexts texts;
  for (std::size_t i = 0; i < kInputFields.size(); ++i) texts[i] = kInputFields[i].initialText;
  return texts;
}

void RunRecorded(const InputTexts& texts, RecordedRun& run) {
  run.replaced.fill(false);
  run.failed = false;
  run.failureKind.clear();
  run.failureMessage.clear();
  TextsSource source(texts);
  RecordingSink sink(run);
  try {
    Recalculate(source, sink);
  } catch (const Exception& failure) {
    run.failed = true;
    run.failureKind.assign(failure.ClassName());
    run.failureMessage.assign(failure.Message());
  }
}

}  // namespace hopvale::cli
