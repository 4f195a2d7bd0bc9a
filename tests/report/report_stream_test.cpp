/*
 * Checks the bytes a ReportStream leaves in a file, and what it reports when a file cannot be
 * opened or written. The format tests hand a locale and a writing function to the fixture, which
 * opens a new file, runs the function, closes the stream and reads the bytes back; the other tests
 * drive the stream themselves. Writes count only between a successful open and the close. A line
 * feed in the text comes out as CR LF, while a CR already there is kept, which explains the
 * doubled CRs in the expected bytes.
 */
#include "report/report_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <locale>

#include "base/decimal_text.h"
#include "support/temp_dir.h"
#include "support/utf8_locale.h"

namespace orx {
namespace {

using testing::GroupingLocale;

class ReportStreamTest : public ::testing::Test {
 protected:
  // A plain function pointer accepts only lambdas without captures, so the writing code works on
  // nothing but the stream it is given.
  std::string WrittenWith(const std::locale& locale, void (*write)(ReportStream&)) {
    const auto path = dir_.Path() / "TESTPC.txt";
    // Open appends to an existing file, so a second call in one test would otherwise find the
    // bytes of the first. A file that is not there is no error.
    std::filesystem::remove(path);
    ReportStream stream;
    EXPECT_TRUE(stream.Open(path, locale));
    write(stream);
    // Closing first makes sure that buffered text is in the file when it is read back.
    stream.Close();
    return testing::ReadBytes(path);
  }

  // GoogleTest builds a new fixture for each test, so no test shares this object with another.
  testing::TempDir dir_;
};

// The separator "\r\n\n" becomes CR CR LF CR LF; then come the X (0x58) and the CR LF that ends
// the line.
TEST_F(ReportStreamTest, SeparatedLineHasTheSpecifiedBytes) {
  EXPECT_EQ(WrittenWith(std::locale::classic(), [](ReportStream& s) { s.SeparatedLine(u"X"); }),
            "\x0D\x0D\x0A\x0D\x0A\x58\x0D\x0A");
}

TEST_F(ReportStreamTest, EveryLineFeedBecomesCrLfWhateverTheTextKind) {
  EXPECT_EQ(WrittenWith(std::locale::classic(),
                        [](ReportStream& s) {
                          // Piece by piece: "\ta\n" gains a CR, "b\r\n" ends in CR CR LF, and
                          // kEndLine adds a bare CR LF. SeparatedText puts its separator in front
                          // but ends no line, so the 7 follows directly.
                          s << "\ta\n" << u"b\r\n" << kEndLine;
                          s.SeparatedText(u"Error: ");
                          s << 7;
                        }),
            "\ta\r\nb\r\r\n\r\n\r\r\n\r\nError: 7");
}

TEST_F(ReportStreamTest, NumbersFollowTheLocaleButNumberTextDoesNot) {
  EXPECT_EQ(WrittenWith(GroupingLocale(),
                        [](ReportStream& s) {
                          // The locale groups the digits of integers, negative ones too, and
                          // booleans come out as 1 and 0. Int64ToText delivers finished text,
                          // which the locale leaves alone.
                          s << std::int64_t{8589934592} << " " << std::uint32_t{1033} << " "
                            << -1234 << " " << true << false << " " << Int64ToText(8589934592);
                        }),
            "8,589,934,592 1,033 -1,234 10 8589934592");
}

TEST_F(ReportStreamTest, UnrepresentableCharactersBecomeQuestionMarksAndTheReportGoesOn) {
  // Half a surrogate pair has no UTF-8 form and becomes one question mark; the text after it is
  // still written.
  EXPECT_EQ(WrittenWith(testing::Utf8Locale(),
                        [](ReportStream& s) { s << u"M\u00FCller \u4E2D" << u"\xD800!"; }),
            "M\xC3\xBCller \xE4\xB8\xAD?!");
#ifdef _WIN32
  GTEST_SKIP() << "the C runtime's classic locale holds every character up to U+00FF";
#endif
  EXPECT_EQ(WrittenWith(std::locale::classic(),
                        [](ReportStream& s) {
                          // The last character is a surrogate pair, two UTF-16 units, but gives a
                          // single question mark: two marks stand for the two characters after the
                          // space.
                          s << u"M\u00FCller \u4E2D\U0001F600" << kEndLine << "next";
                        }),
            "M?ller ??\r\nnext");
}

TEST_F(ReportStreamTest, AppendsToAnExistingFile) {
  const auto path = dir_.Write("TESTPC.txt", "old\r\n");
  ReportStream stream;
  ASSERT_TRUE(stream.Open(path, std::locale::classic()));
  stream << "new";
  stream.Close();
  EXPECT_EQ(testing::ReadBytes(path), "old\r\nnew");
}

TEST_F(ReportStreamTest, ClosedStreamIgnoresWritesAndUnopenableFileLeavesItClosed) {
  ReportStream stream;
  // Without an open file, text, numbers and line ends are dropped without an error.
  stream << "ignored" << 5 << u"ignored" << kEndLine;
  stream.SeparatedLine(u"ignored");
  EXPECT_FALSE(stream.IsOpen());
  // The missing folder is not created; the open fails, and the stream can still be written to
  // without effect.
  EXPECT_FALSE(stream.Open(dir_.Path() / "missing-folder" / "x.txt", std::locale::classic()));
  EXPECT_FALSE(stream.IsOpen());
  stream << "still ignored" << kEndLine;
}

TEST_F(ReportStreamTest, AWriteThatDoesNotReachTheDiskIsKnown) {
  // /dev/full takes the open and refuses every write, as a full disk does.
  ReportStream full;
  ASSERT_TRUE(full.Open("/dev/full", std::locale::classic()));
  EXPECT_FALSE(full.WriteFailed());
  // The end of the line must bring the failure to light by itself, before any Flush. The Flush
  // that follows still reports it.
  full << "Hard Disk Test FAIL for disk: 1, Error: 44" << kEndLine;
  EXPECT_TRUE(full.WriteFailed());
  EXPECT_FALSE(full.Flush());

  // Text left without an end of line fails at the latest when it is flushed.
  ReportStream buffered;
  ASSERT_TRUE(buffered.Open("/dev/full", std::locale::classic()));
  buffered.SeparatedText(u"Error: ");
  EXPECT_FALSE(buffered.Flush());

  const auto path = dir_.Path() / "TESTPC.txt";
  ReportStream fine;
  ASSERT_TRUE(fine.Open(path, std::locale::classic()));
  fine.SeparatedText(u"Error: ");
  // The separator takes 5 bytes and "Error: " takes 7, which makes the 12 expected while the
  // stream is still open.
  EXPECT_TRUE(fine.Flush());
  // "\r\n\n" reaches the disk as CR CR LF CR LF: flushed, not waiting for the close.
  EXPECT_EQ(std::filesystem::file_size(path), 12U);
  EXPECT_FALSE(fine.WriteFailed());
}

}  // namespace
}  // namespace orx
