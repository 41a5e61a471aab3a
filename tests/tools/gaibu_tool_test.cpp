// gaibu-tool as a user runs it, on both systems: what check reports and its exit
// status, inputs that cannot be read (nothing is then printed or written), and the
// help and version.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

using test_support::ReadBytes;
using test_support::TempFolder;

const fs::path kGaibuTool = K482_GAIBU_TOOL_EXE;

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs gaibu-tool with args in folder; CR LF and LF alike on both systems.
Result RunTool(const std::vector<std::string>& args, const TempFolder& folder) {
  const fs::path out = folder.File("stdout.txt"), err = folder.File("stderr.txt");
  Result r;
  r.status = test_support::RunProgram(kGaibuTool, args, folder.Path(), out, err);
  r.out = ReadBytes(out);
  r.err = ReadBytes(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(GaibuToolCheck, SaysWhatTheHostWillMakeOfAFile) {
  TempFolder folder;
  const std::string file = folder.File("in.txt").string();
  folder.Write("in.txt",
               "hq\r\nlc3\r\n0 0 10 0\r\nfoo 1 2\r\nci 0 0 5 \r\n\r\nhs 1 2\r\npt 1 2\r\n");
  Result r = RunTool({"check", file}, folder);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* line :
       {"encoding: code page 932 (no byte-order mark)\n",
        "first line \"hq\": yes, the host draws nothing from this file\n",
        "lines understood: 3 of the 7 that hold something, attribute lines among them: 1\n",
        "entities: 2\n", "  lines: 1\n",
        "  points: 1\n", "lines ignored: 3\n",
        "  line 4: \"foo 1 2\": unknown key \"foo\", and not the 4 fields of a line: this line "
        "has 3\n",
        "  line 5: \"ci 0 0 5 \": no form of \"ci\" has this many fields: it takes 4 or at least "
        "8, this line has 5, the blanks at its end adding an empty one\n",
        "  line 7: \"hs 1 2\": too few fields for \"hs\": it takes at least 17, this line has "
        "3\n"}) {
    EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
  }

  // Every line understood: status 0, and the first line is no "hq".
  Result clean = RunTool({"check", K482_TEST_DATA "/every_kind.txt"}, folder);
  EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
  EXPECT_TRUE(Has(clean.out, "encoding: UTF-8 (byte-order mark)")) << clean.out;
  EXPECT_TRUE(Has(clean.out, "first line \"hq\": no\n")) << clean.out;
  EXPECT_TRUE(Has(clean.out, "  solid ring sectors (sg): 1\n")) << clean.out;
  EXPECT_TRUE(Has(clean.out, "lines ignored: 0\n")) << clean.out;
  EXPECT_TRUE(Has(clean.out, "lines read, but maybe not as meant: 0\n")) << clean.out;
}

// Lines the reader takes, but not as they look: each named with its number and what
// the reader made of it, and the file's status is 1 as for a line ignored. A line of
// numbers too short is a line's count, not an unknown key.
TEST(GaibuToolCheck, NamesLinesReadOtherThanTheyLook) {
  TempFolder folder;
  const std::string file = folder.File("in.txt").string();
  // "×" in code page 932 is 0x81 0x7E.
  folder.Write("in.txt",
               "lc3\r\nch 0 0 1 0 3640 \x81\x7E 2730\r\nxx 1 2 3\r\npt 1 2 3\r\nlc 2\r\n"
               "3640 0 3640\r\nci 0 0 abc\r\nhp0 5 5\r\n");
  Result r = RunTool({"check", file}, folder);
  EXPECT_EQ(r.status, 1) << r.err;
  for (const char* line :
       {"lines understood: 7 of the 8 that hold something, attribute lines among them: 2\n",
        "  line 6: \"3640 0 3640\": a line needs 4 numbers, this line has 3\n",
        "lines read, but maybe not as meant: 6\n",
        "  line 2: \"ch 0 0 1 0 3640 \xC3\x97 2730\": its text is \"3640\" alone, and "
        "\"\xC3\x97 2730\" after it is dropped (a text that holds blanks starts with '\"')\n",
        "  line 3: \"xx 1 2 3\": read as a line from (0, 1) to (2, 3): \"xx\" is no key the "
        "reader knows, and four fields are a line, \"xx\" read as the number 0\n",
        "  line 4: \"pt 1 2 3\": read as a line from (0, 1) to (2, 3): \"pt\" takes 3 or at "
        "least 6 fields, not 4, so the line is read as a line, \"pt\" as the number 0\n",
        "  line 5: \"lc 2\": \"lc\" carries no value of its own, and is read as \"lc0\" (a "
        "blank stands between \"lc\" and \"2\": write \"lc2\")\n",
        "  line 7: \"ci 0 0 abc\": \"abc\" is no number the reader takes, and is read as 0\n",
        "  line 8: \"hp0 5 5\": nothing is stored: an indicated point's number, 1 to 99, "
        "follows \"hp\" directly (\"hp1\")\n"}) {
    EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
  }
}

// The status a script reads: 0 when the host reads every line as written, 1 when a
// line is ignored or in doubt; with --answer (a tool's answer), 3 when the first line
// is still "hq": the tool stored nothing and the host draws nothing.
TEST(GaibuToolCheck, StatusTellsWhetherTheHostDrawsTheFile) {
  TempFolder folder;
  struct Case {
    const char* text;
    int status, answerStatus;
  };
  const Case cases[] = {
      {"lc3\r\n0 0 10 0\r\n", 0, 0},
      {"hq\r\nlc3\r\n0 0 10 0\r\n", 0, 3},
      {"hq\r\n", 0, 3},
      {"hq\r\nlc 3\r\n", 1, 3},
      {"lc 3\r\n", 1, 1},
      {"lc3\r\nhq\r\n", 1, 1},  // "hq" below the first line is a line ignored
  };
  const std::string file = folder.File("in.txt").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    folder.Write("in.txt", c.text);
    EXPECT_EQ(RunTool({"check", file}, folder).status, c.status);
    EXPECT_EQ(RunTool({"check", "--answer", file}, folder).status, c.answerStatus);
  }
  EXPECT_EQ(RunTool({"check", file, "--host"}, folder).status, 2);
}

// A file with no byte-order mark whose bytes are UTF-8 is read as code page 932:
// check says so, as the texts will come out garbled.
// Here the last byte, 0x95, is a lead byte without its trail byte.
TEST(GaibuToolCheck, WarnsOfUtf8WithoutItsMark) {
  TempFolder folder;
  folder.Write("in.txt", "ch 0 0 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95\r\n");
  Result r = RunTool({"check", folder.File("in.txt").string()}, folder);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Has(r.out, "although its bytes read as UTF-8")) << r.out;
  EXPECT_TRUE(Has(r.out, "bytes read otherwise: at byte 17, 0x95 read as U+FFFD\n")) << r.out;
}

// Bytes the reader stores as something else, or drops: each line named with the
// offset, the bytes and what is stored, beside any other doubt of that line, and
// the status is 1; the samples, k482's answers and what the writer writes stay clean.
TEST(GaibuToolCheck, NamesBytesReadOtherwise) {
  TempFolder folder;
  const std::string file = folder.File("in.txt").string();
  folder.Write("in.txt",
               "lc3\r\nch 0 0 1 0 \"\x85\x40\r\nch 0 0 1 0 \"\x80\xA0\xFD\xFE\xFF\r\n"
               "lc 2\x01\r\nch 0 0 1 0 \"end\x81\r\n");
  Result r = RunTool({"check", file}, folder);
  EXPECT_EQ(r.status, 1) << r.err;
  for (const char* line :
       {"lines read, but maybe not as meant: 4\n",
        "  line 2: \"ch 0 0 1 0 \"\xEF\xBF\xBD@\": bytes read otherwise: at byte 12, 0x85 read as "
        "U+FFFD\n",
        "  line 3: \"ch 0 0 1 0 \"\xC2\x80\xEF\xA3\xB0\xEF\xA3\xB1\xEF\xA3\xB2\xEF\xA3\xB3\": bytes read "
        "otherwise: at byte 12, 0x80 0xA0 0xFD 0xFE 0xFF read as U+0080 U+F8F0 U+F8F1 U+F8F2 "
        "U+F8F3\n",
        "  line 4: \"lc 2 \": \"lc\" carries no value of its own, and is read as \"lc0\" (a blank "
        "stands between \"lc\" and \"2\": write \"lc2\"); bytes read otherwise: at byte 4, 0x01 (a "
        "control character) is dropped\n",
        "  line 5: \"ch 0 0 1 0 \"end\xEF\xBF\xBD\": bytes read otherwise: at byte 15, 0x81 read as "
        "U+FFFD\n"}) {
    EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
  }
  folder.Write("in.txt", "\xEF\xBB\xBF" "ch 0 0 1 0 \"\xE5\xAF x\r\n");
  r = RunTool({"check", file}, folder);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Has(r.out, "bytes read otherwise: at byte 12, 0xE5 0xAF read as U+FFFD\n")) << r.out;

  for (const char* sample : {"/examples/host-folder/JWC_TEMP.TXT", "/examples/chain-folder/JWC_TEMP.TXT",
                             "/examples/general-folder/JWC_TEMP.TXT"})
    EXPECT_EQ(RunTool({"check", std::string(K482_SOURCE_DIR) + sample}, folder).status, 0) << sample;
  EXPECT_EQ(RunTool({"check", "--answer", K482_TEST_DATA "/chain-folder.leave-in-place.txt"}, folder).status, 0);
}

// An input that cannot be read is named for what it is; nothing goes to standard
// output, and an output file named after it stays as it was.
TEST(GaibuTool, UnreadableInputsWriteNothing) {
  TempFolder folder;
  fs::create_directory(folder.File("sub"));
  folder.Write("out.txt", "the host's own file\r\n");
  const std::string sub = folder.File("sub").string();
  const std::string missing = folder.File("missing.txt").string();
  const std::string out = folder.File("out.txt").string();
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{"dump", sub}, sub + ": is a folder"},
      {{"check", sub}, sub + ": is a folder"},
      {{"reemit", sub, out}, sub + ": is a folder"},
      {{"reemit", missing, out, "--grouped"}, missing + ": no such file"},
      {{"svg", missing, out}, missing + ": no such file"},
      {{"dump", K482_NULL_DEVICE}, std::string(K482_NULL_DEVICE) + ": is a device, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    Result r = RunTool(c.args, folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Has(r.err, "gaibu-tool: " + c.said)) << r.err;
    EXPECT_EQ(folder.Read("out.txt"), "the host's own file\r\n");
  }
}

TEST(GaibuTool, OutputThatIsAFolderFails) {
  TempFolder folder;
  fs::create_directory(folder.File("sub"));
  const std::string sub = folder.File("sub").string();
  for (const std::string command : {"svg", "reemit"}) {
    Result r = RunTool({command, K482_TEST_DATA "/every_kind.txt", sub}, folder);
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_TRUE(Has(r.err, sub + ": is a folder")) << r.err;
    EXPECT_TRUE(fs::is_directory(folder.File("sub")));
  }
}

// A tool's answer holds no scales or text styles: with --host they are those of the
// host file it answered, whose own entities are not drawn.
TEST(GaibuTool, DrawsAnAnswerInTheHostsDrawing) {
  TempFolder folder;
  folder.Write("host.txt",
               "hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhch 2 2 2 2 2 2 2 2 2 2\r\n"
               "ci 0 0 5000\r\n");
  folder.Write("answer.txt", "lg0\r\ncn1\r\nch 0 0 1 0 \"A\r\n");
  const std::string answer = folder.File("answer.txt").string();
  const std::string svg = folder.File("out.svg").string();
  Result r = RunTool({"svg", answer, svg, "--host", folder.File("host.txt").string()}, folder);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(folder.Read("out.svg"), "font-size=\"200\"")) << folder.Read("out.svg");
  EXPECT_FALSE(Has(folder.Read("out.svg"), "<circle")) << folder.Read("out.svg");

  Result alone = RunTool({"svg", answer, svg}, folder);
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_TRUE(Has(folder.Read("out.svg"), "font-size=\"3\"")) << folder.Read("out.svg");

  Result noHost = RunTool({"svg", answer, svg, "--host", folder.File("none.txt").string()}, folder);
  EXPECT_EQ(noHost.status, 1);
  EXPECT_TRUE(Has(noHost.err, "none.txt: no such file")) << noHost.err;
}

TEST(GaibuTool, HelpAndVersion) {
  TempFolder folder;
  Result help = RunTool({"--help"}, folder);
  EXPECT_EQ(help.status, 0);
  for (const char* usage : {"gaibu-tool dump FILE", "gaibu-tool reemit IN OUT",
                            "gaibu-tool check FILE", "gaibu-tool svg FILE OUT.svg"}) {
    EXPECT_TRUE(Has(help.out, usage)) << usage;
  }
  Result version = RunTool({"--version"}, folder);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "gaibu-tool " K482_VERSION "\n");

  Result unknown = RunTool({"--frobnicate"}, folder);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  Result extra = RunTool({"check", "a", "b"}, folder);
  EXPECT_EQ(extra.status, 2);
  EXPECT_TRUE(Has(extra.err, "usage: gaibu-tool check FILE [--answer]")) << extra.err;
}

}  // namespace
