// The checked file input that both reader plug-ins share: a file that cannot
// be opened or measured, and reads and skips past the end, end each reader's
// load alike.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BadRecordDump.h"
#include "ByteList.h"
#include "ReaderBinding.h"

namespace {

enum class TFile { Missing, Pipe, Regular };

struct TInputCase {
  const char* Name;
  const char* Library;
  TFile Kind;
  std::vector<uint8_t> Bytes = {};
  long FaultAt = 0;  // offset of the record whose read fails
};

std::ostream& operator<<(std::ostream& out, const TInputCase& c) { return out << c.Name; }

const TInputCase InputCases[] = {
    {"MardynMissingFile", MARDYN_FILE, TFile::Missing},
    {"PellisMissingFile", PELLIS_FILE, TFile::Missing},
    // A pipe has no size to measure reads against.
    {"MardynPipe", MARDYN_FILE, TFile::Pipe},
    {"PellisPipe", PELLIS_FILE, TFile::Pipe},
    {"MardynReadPastTheEnd", MARDYN_FILE, TFile::Regular, Bytes({0xE0, 0x05, 'Z'})},
    {"PellisReadPastTheEnd", PELLIS_FILE, TFile::Regular, Bytes({57, 5, 1})},
    {"MardynSkipPastTheEnd", MARDYN_FILE, TFile::Regular, Bytes({0xE9, 0x00, 0x05, 'a'})},
    {"PellisSkipPastTheEnd", PELLIS_FILE, TFile::Regular, Bytes({61, 1, 2})},
    {"MardynFaultAfterARecord", MARDYN_FILE, TFile::Regular, Bytes({0xE5, 0x01, 0xE5, 0x84, 0x01}), 2},
    {"PellisFaultAfterARecord", PELLIS_FILE, TFile::Regular, Bytes({61, 0, 0, 0, 0, 0, 0, 0, 0, 57, 2}), 9},
};

// The first result of a load that ends it, as its text: the error text, or
// "end" for a clean end.
std::string LoadEnd(const char* library, const std::string& path) {
  TReaderBinding reader;
  if (reader.Bind(library) != TBindResult::Bound) return "not bound";
  std::vector<uint8_t> modules(MODULE_TABLE_SIZE), scopes(SCOPE_TABLE_SIZE), lines(LINE_TABLE_SIZE),
      types(TYPE_BUFFER_SIZE);
  std::memcpy(scopes.data(), &SCOPE_END_MODULE, sizeof SCOPE_END_MODULE);
  reader.Open(path.c_str(), 0, reinterpret_cast<TModuleEntry*>(modules.data()),
              reinterpret_cast<TScopeEntry*>(scopes.data()), reinterpret_cast<TLineEntry*>(lines.data()),
              types.data());
  const TReaderResult* result = reader.Parse();
  for (int calls = 0; result->Kind != PR_END && result->Kind != PR_ERROR && calls < 100; ++calls)
    result = reader.Parse();
  std::string text = result->Kind == PR_ERROR ? reinterpret_cast<const char*>(result->Payload) : "end";
  reader.Close();
  return text;
}

class ReaderInput : public ::testing::TestWithParam<TInputCase> {
 protected:
  void TearDown() override {
    if (writer >= 0) close(writer);
    std::filesystem::remove(path);
  }
  std::string path = (std::filesystem::temp_directory_path() / ("reader-input-" + std::to_string(getpid()))).string();
  int writer = -1;
};

TEST_P(ReaderInput, EndsTheLoadWithItsError) {
  const TInputCase& c = GetParam();
  std::string expected = "Cannot open file \"" + path + "\"";
  if (c.Kind == TFile::Pipe) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Held open for writing, so that the reader's open does not wait for a writer.
    writer = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
  } else if (c.Kind == TFile::Regular) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.Bytes.data()),
                                                 static_cast<std::streamsize>(c.Bytes.size()));
    expected = BadRecordText(c.FaultAt, std::vector<uint8_t>(c.Bytes.begin() + c.FaultAt, c.Bytes.end()));
  }
  EXPECT_EQ(LoadEnd(c.Library, path), expected);
}

INSTANTIATE_TEST_SUITE_P(BothReaders, ReaderInput, ::testing::ValuesIn(InputCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
