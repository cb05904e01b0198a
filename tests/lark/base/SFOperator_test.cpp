/*
 * Exercises SFOperator packs end to end: MakePack lays out a PackContents whose TinyXML index
 * gives each entry's compressed size and running position, WritePack stores it, LoadIndex reads
 * the index back and ReadEntry fetches one entry by name. The file bytes show a four-byte index
 * length, then the index, then the entry blocks, with index positions counted from the end of the
 * index. Further tests cover block size limits, damaged or inconsistent packs, concurrent reads
 * through one loaded operator, saves that fail part way, file write checks and compact XML
 * printing.
 */
#include "lark/base/SFOperator.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

namespace {

// One pack entry: path is a folder prefix with its trailing slash, joined in front of name to form
// the lookup name, and data is the uncompressed content.
struct Entry {
  std::string path;
  std::string name;
  std::string data;
};

// A pack laid out the way the save writers build one: the index from TinyXML with each
// entry's compressed size and running position.
SFOperator::PackContents MakePack(const std::string& file, const std::vector<Entry>& entries) {
  // Used only for CompressedSize, so each recorded size is what this operator's compression gives
  // for that data.
  SFOperator op;
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  TiXmlElement* root = new TiXmlElement("root");
  document.LinkEndChild(root);
  SFOperator::PackContents contents;
  // Running sum of compressed sizes: with blocks of 12 and 30 bytes the positions are 0 and 12,
  // each block starting where the one before ends.
  int position = 0;
  for (const Entry& e : entries) {
    TiXmlElement* f = new TiXmlElement("file");
    int size = op.CompressedSize(e.data);
    f->SetAttribute("size", size);
    f->SetAttribute("position", position);
    f->SetAttribute("path", e.path);
    f->SetAttribute("name", e.name);
    // real_size is the uncompressed length, kept apart from the compressed size above.
    f->SetAttribute("real_size", static_cast<int>(e.data.size()));
    root->LinkEndChild(f);
    position += size;
    // entries keep the uncompressed data in index order; only the index carries sizes and
    // positions.
    contents.entries.push_back(e.data);
  }
  contents.index = SFOperator::XmlNodeToString(&document);
  contents.fileName = file;
  return contents;
}

std::string FileBytes(const std::string& path) { return larktest::ReadFileText(path); }

void WriteBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps the bytes as given and trunc drops any earlier content; the temporary stream
  // closes, and so flushes, at the end of the statement.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SFOperatorTest, WritesAndReadsBackEntriesByNameIgnoringCaseAndSlashes) {
  larktest::TempFolder folder;
  std::string pack = folder.File("players.sav");
  // The length argument keeps the embedded zero byte, where a constructor from the bare literal
  // would stop at it.
  std::string binary("\x89PNG\0\x01\x02", 7);
  // The x/dup and X/DUP entries differ only in case, so both answer the same lookup name.
  ASSERT_TRUE(SFOperator().WritePack(MakePack(pack, {{"saved/", "players.xml", "<Players/>"},
                                                     {"", "logo.png", binary},
                                                     {"x/", "dup", "first"},
                                                     {"X/", "DUP", "second"},
                                                     {"", "missing.txt", "error"}})));
  SFOperator op;
  ASSERT_TRUE(op.LoadIndex(pack));
  ASSERT_EQ(op.GetEntries().size(), 5u);
  // The lookup name is path followed by name.
  EXPECT_EQ(op.GetEntries()[0].name, "saved/players.xml");
  // The first entry sits at position 0, right after the index block.
  std::string bytes = FileBytes(pack);
  uint32_t indexLength;
  // The test reads the four-byte length header in host byte order.
  memcpy(&indexLength, bytes.data(), 4);
  EXPECT_EQ(op.GetEntries()[0].offset, 4 + int64_t(indexLength));
  // Case and backslash against slash both differ from the stored name, yet the entry is found.
  EXPECT_EQ(op.ReadEntry("Saved\\Players.XML"), "<Players/>");
  EXPECT_EQ(op.ReadEntry("logo.png"), binary);
  // Of the two matching entries, the later one, holding "second", is what is read.
  EXPECT_EQ(op.ReadEntry("x\\dup"), "second");
  // A name with no entry gives nullopt rather than an empty string.
  EXPECT_EQ(op.ReadEntry("saved/other.xml"), std::nullopt);
  // An entry holding the text "error" is data like any other.
  EXPECT_EQ(op.ReadEntry("missing.txt"), "error");
}

TEST(SFOperatorTest, IndexWithoutRootOrFileElementsGivesNoEntries) {
  larktest::TempFolder folder;
  // A file element under a root of another name, a root holding only other elements, and text that
  // is not XML at all; each loads with no entries.
  for (const char* index : {"<other><file size=\"1\"/></other>", "<root><item/></root>", "junk"}) {
    SFOperator::PackContents contents;
    contents.index = index;
    contents.fileName = folder.File("p.dat");
    ASSERT_TRUE(SFOperator().WritePack(contents));
    SFOperator op;
    EXPECT_TRUE(op.LoadIndex(contents.fileName)) << index;
    EXPECT_TRUE(op.GetEntries().empty()) << index;
  }
}

TEST(SFOperatorTest, DeeplyNestedIndexIsRefusedNamingThePack) {
  larktest::TempFolder folder;
  SFOperator::PackContents contents;
  // Numbers that vary keep the index below the pack's compression-ratio bound.
  std::mt19937 random(7);
  contents.index = "<root>";
  // 4000 file elements that are never closed, each one level below the last.
  for (int i = 0; i < 4000; ++i)
    contents.index += "<file n=\"" + std::to_string(random()) + "\">";
  contents.fileName = folder.File("images.dat");
  ASSERT_TRUE(SFOperator().WritePack(contents));
  SFOperator op;
  // Loading refuses the deep index instead of parsing it, leaves the entry list empty and names
  // both the pack file and the nesting reason in the error.
  EXPECT_FALSE(op.LoadIndex(contents.fileName));
  EXPECT_TRUE(op.GetEntries().empty());
  EXPECT_NE(op.GetLastError().find("images.dat"), std::string::npos) << op.GetLastError();
  EXPECT_NE(op.GetLastError().find("nested deeper"), std::string::npos) << op.GetLastError();
}

// The size of what a block holds is bounded, not how well it compresses.
TEST(SFOperatorTest, BlocksPastTheSizeLimitCannotBeReadWhateverTheirRatio) {
  larktest::TempFolder folder;
  std::mt19937 random(1);
  // kMaxBlockSize random bytes barely compress, so this block stays large in compressed form too.
  std::string noise(SFOperator::kMaxBlockSize, '\0');
  for (char& c : noise)
    c = static_cast<char>(random());
  // The first kMaxBlockSize - 1 bytes of the same noise: just as hard to compress, one byte
  // shorter.
  std::string fits(SFOperator::kMaxBlockSize - 1, '\0');
  for (size_t i = 0; i < fits.size(); ++i)
    fits[i] = noise[i];
  std::string pack = folder.File("big.dat");
  // Writing accepts the oversized entry; only reading enforces the limit.
  ASSERT_TRUE(SFOperator().WritePack(
      MakePack(pack, {{"", "noise", noise},
                      {"", "fits", fits},
                      {"", "flat", std::string(100000, 'a')},
                      {"", "flat full", std::string(SFOperator::kMaxBlockSize - 1, 'a')},
                      {"", "short", "a"}})));
  SFOperator op;
  ASSERT_TRUE(op.LoadIndex(pack));
  // The zero byte after the data makes a full-size block one byte too large.
  EXPECT_EQ(op.ReadEntry("noise"), std::nullopt);
  // With its zero byte, fits comes to exactly kMaxBlockSize and is still readable.
  EXPECT_EQ(op.ReadEntry("fits"), fits);
  EXPECT_EQ(op.ReadEntry("flat"), std::string(100000, 'a'));
  // A long run of one byte at the same length reads back too, though it compresses to almost
  // nothing.
  EXPECT_EQ(op.ReadEntry("flat full"), std::string(SFOperator::kMaxBlockSize - 1, 'a'));
  EXPECT_EQ(op.ReadEntry("short"), "a");
}

TEST(SFOperatorTest, DamagedPacksFailCleanly) {
  larktest::TempFolder folder;
  std::string good = folder.File("good.dat");
  ASSERT_TRUE(SFOperator().WritePack(
      MakePack(good, {{"", "a.xml", "<a>hello hello hello</a>"}, {"", "b", "bee"}})));
  const std::string bytes = FileBytes(good);
  SFOperator reference;
  ASSERT_TRUE(reference.LoadIndex(good));
  // The first entry's offset is 4 plus the index length, so subtracting the header recovers the
  // index length.
  const size_t indexLength = static_cast<size_t>(reference.GetEntries()[0].offset - 4);

  struct Damage {
    const char* what;
    std::string bytes;
  };
  // Each case reshapes the good bytes: too short for the header, cut inside the index or the data,
  // a length field far larger than the file, or a zero length.
  std::vector<Damage> damages = {
      {"empty", ""},
      {"short header", bytes.substr(0, 3)},
      {"cut index", bytes.substr(0, 4 + indexLength / 2)},
      {"cut data", bytes.substr(0, bytes.size() - 3)},
      {"huge index length", "\xff\xff\xff\x7f" + bytes.substr(4)},
      {"length past 2 GiB", "\xff\xff\xff\xff" + bytes.substr(4)},
      {"zero index length", std::string(4, '\0') + bytes.substr(4)},
  };
  // One bit is flipped at three places: near the start of the index, in its last byte, and in the
  // last byte of the file, inside the last block.
  for (size_t at : {size_t(5), size_t(4 + indexLength - 1), bytes.size() - 1}) {
    std::string flipped = bytes;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x40);
    damages.push_back({"flipped byte", flipped});
  }
  for (const Damage& d : damages) {
    // Every case reuses one path; WriteBytes truncates, so nothing of the previous case survives.
    std::string path = folder.File("bad.dat");
    WriteBytes(path, d.bytes);
    SFOperator op;
    // Either loading fails with a non-empty error, or every entry read gives nullopt or exactly
    // its original content, never altered bytes.
    if (op.LoadIndex(path)) {
      const std::optional<std::string> a = op.ReadEntry("a.xml");
      EXPECT_TRUE(!a || a == "<a>hello hello hello</a>") << d.what;
      const std::optional<std::string> b = op.ReadEntry("b");
      EXPECT_TRUE(!b || b == "bee") << d.what;
    } else {
      EXPECT_FALSE(op.GetLastError().empty()) << d.what;
    }
  }
}

TEST(SFOperatorTest, IndexValuesAreNotTrustedPastTheBlock) {
  larktest::TempFolder folder;
  std::string pack = folder.File("lying.dat");
  SFOperator op0;
  // The true compressed size of "data", reused by every entry that points at the one real block.
  int size = op0.CompressedSize("data");
  std::string entry = "<file size=\"" + std::to_string(size) + "\" position=\"0\" path=\"\" ";
  SFOperator::PackContents contents;
  // long and negative point at the real block but claim wrong uncompressed lengths, huge claims a
  // size past the file, and before and after lie outside the data; only ok matches the block.
  contents.index = "<root>" + entry + "name=\"long\" real_size=\"5000\"/>" + entry +
                   "name=\"negative\" real_size=\"-1\"/>" +
                   "<file size=\"999999999\" position=\"0\" name=\"huge\" real_size=\"4\"/>" +
                   "<file size=\"8\" position=\"-400\" name=\"before\" real_size=\"4\"/>" +
                   "<file size=\"8\" position=\"2147483000\" name=\"after\" real_size=\"4\"/>" +
                   entry + "name=\"ok\" real_size=\"4\"/></root>";
  contents.entries = {"data"};
  contents.fileName = pack;
  ASSERT_TRUE(SFOperator().WritePack(contents));
  SFOperator op;
  ASSERT_TRUE(op.LoadIndex(pack));
  for (const char* name : {"long", "negative", "huge", "before", "after"})
    EXPECT_EQ(op.ReadEntry(name), std::nullopt) << name;
  // The same block under a consistent entry still reads.
  EXPECT_EQ(op.ReadEntry("ok"), "data");
}

// The optional read tells a missing or unreadable entry from any data, "error" included.
TEST(SFOperatorTest, OptionalReadTellsMissingEntriesFromTheirData) {
  larktest::TempFolder folder;
  std::string pack = folder.File("config.dat");
  const std::string binary("a\0b", 3);
  // Entries holding the text "error", nothing at all, and bytes with an embedded zero.
  SFOperator::PackContents contents =
      MakePack(pack, {{"", "error.txt", "error"}, {"", "empty", ""}, {"d/", "bin", binary}});
  // rfind finds the closing root tag, so the broken entry lands inside the root; no block is added
  // for it, since entries stays as MakePack built it.
  contents.index.insert(contents.index.rfind("</root>"),
                        "<file size=\"8\" position=\"-400\" name=\"broken\" real_size=\"4\"/>");
  ASSERT_TRUE(SFOperator().WritePack(contents));
  SFOperator op;
  ASSERT_TRUE(op.LoadIndex(pack));
  EXPECT_EQ(op.ReadEntry("ERROR.TXT"), std::optional<std::string>("error"));
  // An empty entry is present: an optional holding "", not nullopt.
  EXPECT_EQ(op.ReadEntry("empty"), std::optional<std::string>(""));
  EXPECT_EQ(op.ReadEntry("d\\bin"), std::optional<std::string>(binary));
  EXPECT_EQ(op.ReadEntry("absent"), std::nullopt);
  // An entry with an invalid position reads like a missing one.
  EXPECT_EQ(op.ReadEntry("broken"), std::nullopt);
  // As text, an entry ends at its first zero byte.
  EXPECT_EQ(op.ReadEntryText("d/bin"), std::optional<std::string>("a"));
  EXPECT_EQ(op.ReadEntryText("absent"), std::nullopt);
}

// Threads that share one pack (pictures, sounds and texts all come from the images pack)
// each get their own entry's bytes back.
TEST(SFOperatorTest, ThreadsReadingOnePackEachGetTheirOwnEntry) {
  larktest::TempFolder folder;
  std::string pack = folder.File("shared.dat");
  // Four 20000-byte random entries, so a mixed-up read cannot match by chance.
  std::vector<Entry> entries;
  std::mt19937 random(3);
  for (int i = 0; i < 4; ++i) {
    std::string data(20000, '\0');
    for (char& c : data)
      c = static_cast<char>(random());
    entries.push_back({"t/", std::to_string(i), data});
  }
  ASSERT_TRUE(SFOperator().WritePack(MakePack(pack, entries)));
  SFOperator op;
  ASSERT_TRUE(op.LoadIndex(pack));
  int wrong[4] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 100; ++round) {
        // Each thread writes only its own wrong[t] slot, and the slots are read after join, so the
        // counters need no locking.
        if (op.ReadEntry("t/" + std::to_string(t)) != entries[t].data)
          ++wrong[t];
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST(SFOperatorTest, FailedSaveLeavesThePreviousFileIntact) {
  larktest::TempFolder folder;
  std::string pack = folder.File("scores.sav");
  ASSERT_TRUE(SFOperator().WritePack(MakePack(pack, {{"", "s.xml", "old"}})));
  // A directory at pack + ".tmp" keeps WritePack from opening that name, so the save fails before
  // the pack itself is touched.
  std::filesystem::create_directory(pack + ".tmp");
  SFOperator writer;
  EXPECT_FALSE(writer.WritePack(MakePack(pack, {{"", "s.xml", "new"}})));
  EXPECT_EQ(writer.GetLastError(), "Cannot open stream file for operations");
  SFOperator op;
  ASSERT_TRUE(op.LoadIndex(pack));
  EXPECT_EQ(op.ReadEntry("s.xml"), "old");
}

TEST(SFOperatorTest, CanWriteFileClearsReadOnlyAndFailsInMissingFolder) {
  namespace fs = std::filesystem;
  larktest::TempFolder folder;
  std::string path = folder.Write("ro.sav", "x");
  // Only the owner read bit remains, making the file read-only.
  fs::permissions(path, fs::perms::owner_read);
  SFOperator op;
  // CanWriteFile succeeds on the read-only file by giving the owner write permission back, and
  // leaves the content as it was.
  EXPECT_TRUE(op.CanWriteFile(path));
  EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(FileBytes(path), "x");

  // A file that does not exist yet is created.
  EXPECT_TRUE(op.CanWriteFile(folder.File("new.sav")));
  EXPECT_TRUE(fs::exists(folder.File("new.sav")));
  // With backslashes taken as separators the folder is missing, so the check fails with the
  // stream-open message.
  EXPECT_FALSE(op.CanWriteFile(folder.File("no\\such\\folder.sav")));
  EXPECT_EQ(op.GetLastError(), "Cannot open stream file for operations");
}

TEST(SFOperatorTest, MissingPackFailsToLoad) {
  SFOperator op;
  EXPECT_FALSE(op.LoadIndex("/nonexistent/images.dat"));
  // A missing pack gives the same stream-open message as a failed write.
  EXPECT_EQ(op.GetLastError(), "Cannot open stream file for operations");
}

TEST(SFOperatorTest, XmlNodeToStringPrintsCompactForm) {
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  TiXmlElement* root = new TiXmlElement("root");
  document.LinkEndChild(root);
  TiXmlElement* file = new TiXmlElement("file");
  file->SetAttribute("name", "a&b");
  root->LinkEndChild(file);
  // Compact form: no line breaks or indentation, & escaped as &amp;, and a space before the
  // closing ?> and />.
  EXPECT_EQ(SFOperator::XmlNodeToString(&document),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><root><file name=\"a&amp;b\" /></root>");
  // Printing an element alone leaves out the document's declaration.
  EXPECT_EQ(SFOperator::XmlNodeToString(root), "<root><file name=\"a&amp;b\" /></root>");
}

} // namespace
