// The digit-only number formatter, through a text field edited as a person edits it.
#include <gtest/gtest.h>

#include <memory>

#include "modern/TalliskFormatterSubclass.h"
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/cocoa/TextField.h"

namespace {

using platform::cocoa::TextField;
using platform::cocoa::TextRange;

// kDeleteAll and kReplaceAll set no selection and work on the one beginEditing() leaves. The
// expected results need that to be the whole text: adding "345" to "12" would give 12345, beyond
// 999, yet that case is accepted.
enum class Edit { kDeleteAll, kDeleteLast, kTypeAtEnd, kReplaceAll };

// One edit and its expected outcome. The minimum and maximum go to the formatter, and typed is
// read only by the typing edits.
struct FormatterCase {
  const char* name;
  double minimum;
  double maximum;
  const char* text;  // the field's text before the edit
  Edit edit;
  const char* typed;  // for the typing edits
  bool accepted;
  const char* error;  // the refusal's reason, "" when accepted
};

// gtest prints a parameter through this operator, so a failing case shows its name.
std::ostream& operator<<(std::ostream& os, const FormatterCase& c) { return os << c.name; }

class FormatterEdits : public ::testing::TestWithParam<FormatterCase> {
 protected:
  // The test compares the beep count with exactly 0 or 1, so each case has to start from a cleared
  // record.
  void SetUp() override { platform::Reset(); }
  void TearDown() override { platform::Reset(); }
};

// Deleting the last digit is refused at minimum 1 but accepted at minimum 0, so the two cases fix
// how an empty text is treated. Typing 9 after "999" gives 9999, above the maximum. The minus is
// refused although the minimum is -5. The last case types two bytes, neither an ASCII digit, so
// testing bytes against '0' to '9' would fail it.
INSTANTIATE_TEST_SUITE_P(
    Edits, FormatterEdits,
    ::testing::Values(
        FormatterCase{"MinimumOneRefusesDeletingTheLastDigit", 1, 999, "5", Edit::kDeleteLast, "", false,
                      "Input is out of range"},
        FormatterCase{"MinimumOneRefusesDeletingEverything", 1, 999, "42", Edit::kDeleteAll, "", false,
                      "Input is out of range"},
        FormatterCase{"MinimumZeroAllowsAnEmptyField", 0, 999, "7", Edit::kDeleteLast, "", true, ""},
        FormatterCase{"DigitAtTheEnd", 0, 999, "12", Edit::kTypeAtEnd, "3", true, ""},
        FormatterCase{"DigitBeyondTheMaximum", 0, 999, "999", Edit::kTypeAtEnd, "9", false, "Input is out of range"},
        FormatterCase{"LetterIsNoInteger", 0, 999, "12", Edit::kTypeAtEnd, "a", false, "Input is not an integer"},
        FormatterCase{"MinusIsNoInteger", -5, 999, "", Edit::kReplaceAll, "-", false, "Input is not an integer"},
        FormatterCase{"PointIsNoInteger", 0, 999, "1", Edit::kTypeAtEnd, ".", false, "Input is not an integer"},
        FormatterCase{"PastedDigitsReplaceTheText", 0, 999, "12", Edit::kReplaceAll, "345", true, ""},
        FormatterCase{"PastedTextWithALetter", 0, 999, "12", Edit::kReplaceAll, "3a5", false,
                      "Input is not an integer"},
        FormatterCase{"OtherScriptDigitsAreDigits", 0, 999, "1", Edit::kTypeAtEnd, "\xD9\xA3", true, ""}),
    [](const ::testing::TestParamInfo<FormatterCase>& info) { return std::string(info.param.name); });

// The formatter as a field holds it, keeping the reason of its last refusal.
class RecordingFormatter : public TalliskFormatterSubclass {
 public:
  bool isPartialStringValid(const std::string& proposed, TextRange proposedSelection, const std::string& original,
                            TextRange originalSelection, std::string* error) const override {
    lastError.clear();
    // The base class writes its reason into lastError instead of the caller's string, so the
    // reason is kept even when the caller passes null.
    const bool ok =
        TalliskFormatterSubclass::isPartialStringValid(proposed, proposedSelection, original, originalSelection,
                                                       &lastError);
    if (error != nullptr) *error = lastError;
    return ok;
  }
  // Mutable because the override is const. It describes the latest call rather than the latest
  // refusal, since an accepted edit leaves it empty.
  mutable std::string lastError;
};

// The formatter's own answer for the same edit, to see the reason it gives.
std::string ReasonFor(const TalliskFormatterSubclass& f, const std::string& original, TextRange originalSelection,
                      const std::string& proposed, TextRange proposedSelection) {
  std::string error;
  // The verdict is dropped and only the text is compared; an empty result means that no reason was
  // given.
  f.isPartialStringValid(proposed, proposedSelection, original, originalSelection, &error);
  return error;
}

TEST_P(FormatterEdits, RefusesWhatIsNoIntegerOrOutOfRange) {
  const FormatterCase& c = GetParam();
  // The test keeps its own reference so that it can read lastError after the field has used the
  // formatter.
  auto formatter = std::make_shared<RecordingFormatter>();
  formatter->setMinimum(c.minimum);
  formatter->setMaximum(c.maximum);
  TextField field("boxInsetsTextField", c.text);
  field.setFormatter(formatter);
  ASSERT_TRUE(field.beginEditing());

  bool accepted = false;
  switch (c.edit) {
    case Edit::kDeleteAll:
      accepted = field.deleteBackward();
      break;
    case Edit::kDeleteLast:
      // A zero-length range at the end is a caret: {1, 0} for "5". The byte count serves as the
      // position because every starting text is ASCII.
      field.setSelection(TextRange{std::string(c.text).size(), 0});
      accepted = field.deleteBackward();
      break;
    case Edit::kTypeAtEnd:
      field.setSelection(TextRange{std::string(c.text).size(), 0});
      accepted = field.insertText(c.typed);
      break;
    case Edit::kReplaceAll:
      accepted = field.insertText(c.typed);
      break;
  }
  EXPECT_EQ(accepted, c.accepted);
  // A refusal must beep exactly once, and an accepted edit not at all.
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), c.accepted ? 0u : 1u);
  EXPECT_EQ(formatter->lastError, c.error);
  if (!c.accepted) {
    EXPECT_EQ(field.stringValue(), c.text) << "a refused edit changes nothing";
  }
}

TEST(Formatter, GivesTheReasonOfARefusal) {
  TalliskFormatterSubclass f;
  f.setMinimum(1);
  f.setMaximum(999);
  // The beep count below covers only the four calls that follow.
  platform::Reset();
  EXPECT_EQ(ReasonFor(f, "5", TextRange{1, 0}, "", TextRange{0, 0}), "Input is out of range");
  EXPECT_EQ(ReasonFor(f, "5", TextRange{1, 0}, "5x", TextRange{2, 0}), "Input is not an integer");
  EXPECT_EQ(ReasonFor(f, "5", TextRange{1, 0}, "56", TextRange{2, 0}), "");
  // A deletion inserts nothing, so it is tested for its range only.
  EXPECT_EQ(ReasonFor(f, "5x", TextRange{2, 0}, "5", TextRange{1, 0}), "");
  // Only the first two calls are refused. No text field takes part here, so the two beeps come
  // from the formatter itself.
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 2u);
  platform::Reset();
}

}  // namespace
