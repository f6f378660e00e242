// Loading IEEE-695 object files into the engine through the Mardyn plug-in:
// target memory, symbols, lines, progress messages, Ctrl+Break and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "Configuration.h"
#include "Debug.h"
#include "EngineFixture.h"
#include "IeeeWriter.h"
#include "InputQuery.h"
#include "KeyState.h"
#include "MainFormMessages.h"
#include "MessageBoxRecorder.h"
#include "PackedValue.h"
#include "ProgramFolder.h"
#include "Protocol.h"
#include "Symbols.h"
#include "TickCount.h"
#include "Tgtz80.h"

namespace {

constexpr uint8_t kIeee695 = 9;

// Each byte is `first + n` cut to 8 bits, so the values wrap. For example, Counting(300, 0) ends
// with 0..43 again after 255. ProgramFile's second record Counting(100, 44) starts at 0x100 + 300
// = 0x22C, and 300 mod 256 is 44. So the 400 bytes from 0x100 read as one unbroken Counting(400,
// 0) run, which is why CodeReachesTargetMemory can check 0x1C8 (offset 200) against Counting(200,
// 200).
std::vector<uint8_t> Counting(std::size_t count, uint8_t first) {
  std::vector<uint8_t> bytes(count);
  for (std::size_t n = 0; n < count; ++n) bytes[n] = static_cast<uint8_t>(first + n);
  return bytes;
}

// Two functions with a local each, globals (one given twice), externals with
// and without a definition, and 400 bytes of code in two records plus a repeat.
// Parse results: 4 publics, a static, 2 externals, 2 locals, 3 code blocks, the end.
std::vector<uint8_t> ProgramFile() {
  TIeeeWriter w;
  w.ModuleBegin("Z80", "prog");
  // Both part offsets are reserved before their parts exist, then patched with Position() just
  // before the record that starts each part. This makes the header's offsets point at the
  // Environment record and at the first PublicName.
  std::size_t environment = w.PartOffset(1);
  std::size_t external = w.PartOffset(3);
  w.PatchPartOffset(environment, static_cast<uint32_t>(w.Position()));
  w.Environment(117);
  w.PatchPartOffset(external, static_cast<uint32_t>(w.Position()));
  // Public 3 repeats _add at the same address; the load must still store _add once, which is part
  // of the count of 7 checked below.
  w.PublicName(1, "_main", 0x100).PublicName(2, "_add", 0x140).PublicName(3, "_add", 0x140);
  w.PublicName(4, "_putchar", 0x200);
  // The external putchar has the definition _putchar and takes its address. The external missing
  // has no "_missing" public and must not be stored.
  w.Module("prog").Static("counter", 4, 0x8000).External("putchar", 1).External("missing", 1);
  w.SourceFile("prog.c");
  w.Function("_main", 0x100).Automatic("i", 4, 0xFFFE);
  w.Line(3, 1, 0x100).Line(4, 1, 0x104).Line(5, 1, 0x10A).FunctionEnd(0x13F);
  w.Function("_add", 0x140).Automatic("i", 4, 0xFFFC);
  w.Line(9, 1, 0x140).Line(10, 1, 0x145).FunctionEnd(0x14F);
  w.BlockEnd().BlockEnd();
  // The code covers 0x100..0x28F. The test reads 0x290 to show nothing is written past the 400th
  // byte.
  w.SectionBegin(1).LoadAddress(0x100).Data(Counting(300, 0)).Data(Counting(100, 44));
  // Four copies of 0xC9 at 0x300..0x303; the byte at 0x304 must stay 0.
  w.LoadAddress(0x300).Repeat(4, std::vector<uint8_t>{0xC9});
  w.ModuleEnd();
  return w.Bytes();
}

struct TSentMessage {
  unsigned Message;
  std::string Text;  // the lParam's text, empty for lParam 0
};

// Each test writes its file to one path per process, loads it through TheDebug and watches the
// main window, the Ctrl+Break key and the bank prompt through hooks that live as long as the
// fixture.
class DebugLoad : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    path = (std::filesystem::temp_directory_path() / ("debugload-" + std::to_string(getpid()) + ".abs")).string();
  }
  void TearDown() override {
    // Some tests switch the test clock on themselves, so it is switched off here for every test.
    UseTestClock(false);
    std::filesystem::remove(path);
    EngineFixture::TearDown();
  }

  // An ASSERT in a void helper returns only from the helper, so if the file cannot be saved
  // LoadProgram is skipped and the test is marked failed.
  void Load(const std::vector<uint8_t>& bytes) {
    TIeeeWriter file;
    file.Raw(bytes);
    ASSERT_TRUE(file.SaveTo(path));
    TheDebug->LoadProgram(path, 1, kIeee695);
  }

  std::vector<uint8_t> Memory(uint32_t address, uint8_t count) {
    std::vector<uint8_t> bytes(count);
    TheProtocol->ReadMemory(0, address, count, bytes.data());
    return bytes;
  }

  // Keeps the matching messages in the order they were sent, which ProgressIsReported relies on
  // when it compares whole lists.
  std::vector<TSentMessage> Sent(unsigned message) const {
    std::vector<TSentMessage> matching;
    for (const TSentMessage& m : sent)
      if (m.Message == message) matching.push_back(m);
    return matching;
  }

  std::string path;
  TMessageBoxRecorder boxes;
  std::vector<TSentMessage> sent;
  // Called with the running number of VK_CANCEL queries (1 for the first). Left empty, the key
  // always reads as up.
  std::function<short(int query)> keys;
  int keyQueries = 0;
  // The default bank hook counts each prompt and answers false, so an unexpected prompt is
  // cancelled and shows up only in this count.
  int bankPrompts = 0;

 private:
  const TMainFormHook::TGuard formMessages{MainFormHook(), [this](unsigned msg, WPARAM, LPARAM lParam) -> LRESULT {
    sent.push_back({msg, MessageText(lParam)});
    return 0;
  }};
  // Only VK_CANCEL may be queried during a load; any other key code fails the test at the query.
  const TKeyStateHook::TGuard abortKeys{KeyStateHook(), [this](int vk) -> short {
    EXPECT_EQ(vk, VK_CANCEL);
    ++keyQueries;
    return keys ? keys(keyQueries) : 0;
  }};
  const TInputQueryHook::TGuard bankQueries{InputQueryHook(), [this](const char*, const char*, std::string&, int) {
    ++bankPrompts;
    return false;
  }};
};

// Text of the busy and status messages: bytes written first, symbols second, then the Ctrl+Break
// hint after a blank line.
std::string Progress(int bytes, int symbols) {
  return "Loading program: [" + std::to_string(bytes) + "] Bytes, [" + std::to_string(symbols) +
         "] Symbols read\r\n\r\nPress <Ctrl + Break> to stop";
}

TEST_F(DebugLoad, CodeReachesTargetMemory) {
  Load(ProgramFile());
  EXPECT_TRUE(boxes.Messages.empty());
  EXPECT_EQ(Memory(0x100, 200), Counting(200, 0));
  EXPECT_EQ(Memory(0x1C8, 200), Counting(200, 200));
  EXPECT_EQ(Memory(0x290, 1), std::vector<uint8_t>{0});
  EXPECT_EQ(Memory(0x300, 5), (std::vector<uint8_t>{0xC9, 0xC9, 0xC9, 0xC9, 0}));
  EXPECT_EQ(bankPrompts, 0);  // banking is off
}

TEST_F(DebugLoad, SymbolsAreStoredOnceWithResolvedScopes) {
  Load(ProgramFile());
  EXPECT_EQ(TheSymbols->Count(), 7);  // _main, _add, _putchar, counter, putchar, i, i

  const TSymbolRecord* main = TheSymbols->FindByName("_main", false);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Value(main->Value), 0x100u);
  EXPECT_EQ(Value(main->Attributes), 1);

  const TSymbolRecord* putchar = TheSymbols->FindByName("putchar", false);
  ASSERT_NE(putchar, nullptr);  // the extern took its definition's place
  EXPECT_EQ(Value(putchar->Value), 0x200u);
  EXPECT_EQ(Value(putchar->Attributes), 1);
  // No public "_missing" exists, so the external is dropped rather than stored unresolved.
  EXPECT_EQ(TheSymbols->FindByName("missing", false), nullptr);

  std::vector<std::pair<uint32_t, int32_t>> scopes;
  // FindByName positions the table at the first "i", and NextByName walks on in name order. The
  // loop stops at the first record whose name differs, so it collects every local i whatever their
  // order.
  for (TSymbolRecord* i = TheSymbols->FindByName("i", false); i && std::string(i->Name) == "i";
       i = TheSymbols->NextByName())
    scopes.emplace_back(Value(i->ScopeLow), Value(i->ScopeHigh));
  std::sort(scopes.begin(), scopes.end());
  // Each local's scope runs from its function's start to the address of the function's last Line
  // record, 0x10A and 0x145, not to the FunctionEnd addresses 0x13F and 0x14F.
  EXPECT_EQ(scopes, (std::vector<std::pair<uint32_t, int32_t>>{{0x100, 0x10A}, {0x140, 0x145}}));

  const TSymbolRecord* counter = TheSymbols->FindByName("counter", false);
  ASSERT_NE(counter, nullptr);
  // A static gets the full range, 0 up to -1, rather than a function's scope.
  EXPECT_EQ(Value(counter->ScopeLow), 0u);
  EXPECT_EQ(Value(counter->ScopeHigh), -1);
}

TEST_F(DebugLoad, LinesAndProceduresAreKnownAfterTheLoad) {
  Load(ProgramFile());
  const TLineEntry* line = TheDebug->FindLineByAddress(0x104);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Value(line->Line), 4u);
  EXPECT_EQ(TheDebug->FindLineByAddress(0x105), nullptr);
  line = TheDebug->FindLineByNumber(0, 9);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Value(line->Address), 0x145u);
  ASSERT_NE(TheDebug->GetModule(0), nullptr);
  EXPECT_STREQ(TheDebug->GetModule(0)->SourceFile, "prog.c");

  EXPECT_EQ(TheDebug->MainProcName, "_main");
  EXPECT_EQ(TheDebug->ExitProcName, "exit");
  std::string name;
  uint32_t time = 0;
  uint8_t format = 0;
  EXPECT_EQ(TheDebug->GetLoadedFile(&name, &time, &format), 1);
  EXPECT_EQ(name, path);
  // 0xFFFFFFFF is the time reported when no file is loaded (see MissingFileIsReported), so any
  // other value shows a time was taken for this load.
  EXPECT_NE(time, 0xFFFFFFFFu);
  EXPECT_EQ(format, kIeee695);
}

TEST_F(DebugLoad, LongPathIsKeptWhole) {
  // A folder name of 150 characters makes the path far longer than the short default; the reported
  // name must match it in full.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / std::string(150, 'd');
  std::filesystem::create_directories(folder);
  path = (folder / "long.abs").string();
  Load(ProgramFile());
  std::string name;
  EXPECT_EQ(TheDebug->GetLoadedFile(&name, nullptr, nullptr), 1);
  EXPECT_EQ(name, path);
  EXPECT_EQ(TheSymbols->Count(), 7);
  std::filesystem::remove_all(folder);
}

TEST_F(DebugLoad, BusyMessagesBracketTheLoad) {
  Load(ProgramFile());
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.front().Message, UM_BEGINBUSY);
  // The busy message opens the load with zero bytes and zero symbols. The closing UM_ENDBUSY
  // carries lParam 0, so its text is empty.
  EXPECT_EQ(sent.front().Text, Progress(0, 0));
  EXPECT_EQ(sent.back().Message, UM_ENDBUSY);
  EXPECT_EQ(sent.back().Text, "");
}

TEST_F(DebugLoad, ProgressIsReportedAtMostEvery500Milliseconds) {
  // The clock starts at 0 and moves only when the key hook is queried, so every interval below is
  // exact. The first report comes at 600 ms, the first multiple of 200 past 500. The next is not
  // due before 600 + 500 = 1100 ms, so it falls at 1200 ms.
  UseTestClock(true, 0);
  keys = [](int) -> short {
    AdvanceTestClock(200);  // every Parse takes 200 ms
    return 0;
  };
  Load(ProgramFile());
  std::vector<std::string> texts;
  for (const TSentMessage& m : Sent(UM_STATUSTEXT)) texts.push_back(m.Text);
  // After results 3, 6, 9 and 12 (600, 1200, 1800 and 2400 ms).
  EXPECT_EQ(texts, (std::vector<std::string>{Progress(0, 3), Progress(0, 6), Progress(0, 8), Progress(400, 8)}));
}

TEST_F(DebugLoad, CtrlBreakStopsOnlyTheCodeDownload) {
  // 0x8001 sets the high bit, which reads as the key being down. Queries 1..10 see it up.
  keys = [](int query) -> short { return query >= 11 ? 0x8001 : 0; };  // before the second code block
  Load(ProgramFile());
  EXPECT_EQ(Memory(0x100, 200), Counting(200, 0));
  EXPECT_EQ(Memory(0x1C8, 100), Counting(100, 200));  // the first block's rest is still written
  // 0x22C is where the second block would have started, so it and the repeat at 0x300 stay zero.
  EXPECT_EQ(Memory(0x22C, 4), std::vector<uint8_t>(4, 0));
  EXPECT_EQ(Memory(0x300, 1), std::vector<uint8_t>{0});
  // The symbols and lines were read before the code, and the stop does not discard them or mark
  // the file as unloaded.
  EXPECT_EQ(TheSymbols->Count(), 7);
  EXPECT_NE(TheDebug->FindLineByAddress(0x145), nullptr);
  std::string name;
  EXPECT_EQ(TheDebug->GetLoadedFile(&name, nullptr, nullptr), 1);
}

TEST_F(DebugLoad, MissingFileIsReportedAndNothingLoads) {
  TheDebug->LoadProgram("/nonexistent/prog.abs", 1, kIeee695);
  ASSERT_EQ(boxes.Messages.size(), 1u);
  EXPECT_EQ(boxes.Messages[0].Text, "File not found");
  EXPECT_EQ(boxes.Messages[0].Caption, "Error");
  EXPECT_EQ(boxes.Messages[0].Flags, static_cast<unsigned>(MB_ICONSTOP));
  uint32_t time = 0;
  EXPECT_EQ(TheDebug->GetLoadedFile(nullptr, &time, nullptr), 0);
  EXPECT_EQ(time, 0xFFFFFFFFu);
  // A missing file fails before any busy message is sent, so the main window sees nothing.
  EXPECT_TRUE(sent.empty());
}

TEST_F(DebugLoad, ReaderErrorIsShownAndKeepsWhatWasRead) {
  TIeeeWriter w;
  w.ModuleBegin("Z80", "bad").PublicName(1, "_main", 0x100).LoadAddress(0x100).Data(Counting(10, 1));
  std::size_t at = w.Position();
  w.Byte(0xFA).Byte(0x01);
  Load(w.Bytes());
  ASSERT_EQ(boxes.Messages.size(), 1u);
  // The offset in the text is that of the 0xFA record, and the dump begins with its bytes. The
  // data record before it has already reached memory, and the symbol table, as the checks below
  // show.
  EXPECT_TRUE(boxes.Messages[0].Text.starts_with("Unimplemented block at [" + std::to_string(at) + "]\n\nDump:\nFA01"));
  EXPECT_EQ(boxes.Messages[0].Caption, "Error");
  EXPECT_EQ(boxes.Messages[0].Flags, static_cast<unsigned>(MB_ICONSTOP));
  EXPECT_EQ(TheDebug->GetLoadedFile(nullptr, nullptr, nullptr), 1);
  EXPECT_NE(TheSymbols->FindByName("_main", false), nullptr);
  EXPECT_EQ(Memory(0x100, 10), Counting(10, 1));
  // Even a failed parse closes the busy state.
  EXPECT_EQ(sent.back().Message, UM_ENDBUSY);
}

TEST_F(DebugLoad, SecondLoadStartsFromEmptyTables) {
  Load(ProgramFile());
  TIeeeWriter w;
  w.ModuleBegin("Z80", "other").PublicName(1, "_other", 0x10).Module("other").BlockEnd().ModuleEnd();
  Load(w.Bytes());
  EXPECT_EQ(TheSymbols->Count(), 1);
  EXPECT_EQ(TheSymbols->FindByName("_main", false), nullptr);
  EXPECT_STREQ(TheDebug->GetModule(0)->ModuleName, "other");
  EXPECT_EQ(TheDebug->GetModule(1), nullptr);
  EXPECT_EQ(TheDebug->FindLineByAddress(0x104), nullptr);
  // The second file sets its own exit name, so nothing of the first load's names survives.
  EXPECT_EQ(TheDebug->ExitProcName, "_exit");
}

TEST_F(DebugLoad, OverlongExternalNameFindsNoDefinition) {
  // The public is "_" plus 254 x, 255 characters in all. An external of 255 x could match it only
  // if its name were cut to 254 characters. The load must neither match it nor report an error, so
  // only the public is counted.
  std::string name(255, 'x');
  TIeeeWriter w;
  w.ModuleBegin("Z80", "m").PublicName(1, "_" + name.substr(0, 254), 0x10).Module("m").External(name, 1);
  w.BlockEnd().ModuleEnd();
  Load(w.Bytes());
  EXPECT_TRUE(boxes.Messages.empty());
  EXPECT_EQ(TheSymbols->Count(), 1);
}

TEST_F(DebugLoad, MissingReaderLeavesEarlierSymbols) {
  Load(ProgramFile());
  sent.clear();
  // With the program folder moved to the temp directory the reader library is not found. The load
  // must stop before touching the tables, so the first load's 7 symbols stay and no busy message
  // is sent.
  ProgramFolder folder(std::filesystem::temp_directory_path().string());
  Load(ProgramFile());
  ASSERT_EQ(boxes.Messages.size(), 1u);
  EXPECT_EQ(boxes.Messages[0].Text, "Cannot find library \"Mardyn.so\"");
  EXPECT_EQ(boxes.Messages[0].Caption, "Error");
  EXPECT_EQ(TheSymbols->Count(), 7);
  EXPECT_TRUE(sent.empty());
}

TEST_F(DebugLoad, ReaderWithoutItsEntriesIsNotCalled) {
  // Here the library is found but lacks the entries the load needs; it is refused before any
  // parse, and no file counts as loaded.
  ProgramFolder folder(UNUSABLE_READER_DIR);
  Load(ProgramFile());
  ASSERT_EQ(boxes.Messages.size(), 1u);
  EXPECT_EQ(boxes.Messages[0].Text, "Cannot use library \"Mardyn.so\"");
  EXPECT_EQ(TheDebug->GetLoadedFile(nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(sent.empty());
}

// The scripted reader takes the processor description's first byte from the
// file and sends a cleared byte-order flag, an ignored value and the symbols
// "_ICE_DUMMY_", "dropped" (kind 9) and "kept".
TEST_F(DebugLoad, ProcessorDescriptionByteOrderAndDroppedSymbols) {
  ProgramFolder folder(SCRIPTED_READER_DIR);
  struct Case {
    uint8_t processor;
    bool iceDummyStored;
    uint8_t area2;  // MapArea(2) on processor variant 3
    uint8_t area9;
  } cases[] = {{6, false, 3, 2}, {0x11, true, 2, 9}};
  for (const Case& c : cases) {
    // Set before every load so that the 0 expected afterwards shows each load applied the reader's
    // cleared byte-order flag.
    TheCpu->LittleEndian = 1;
    TheCpu->CpuType = 3;
    Load({c.processor});
    EXPECT_TRUE(boxes.Messages.empty()) << int(c.processor);
    EXPECT_EQ(TheSymbols->FindByName("_ICE_DUMMY_", false) != nullptr, c.iceDummyStored) << int(c.processor);
    EXPECT_EQ(TheSymbols->FindByName("dropped", false), nullptr);
    EXPECT_NE(TheSymbols->FindByName("kept", false), nullptr);
    EXPECT_EQ(TheDebug->GetByteOrder(), 0);
    EXPECT_EQ(TheCpu->LittleEndian, 0);
    EXPECT_EQ(TheDebug->MapArea(2), c.area2) << int(c.processor);
    EXPECT_EQ(TheDebug->MapArea(9), c.area9) << int(c.processor);
    EXPECT_EQ(TheDebug->MainProcName, "start");
    EXPECT_EQ(TheDebug->ExitProcName, "stop");
  }
  TheCpu->CpuType = 1;
  EXPECT_EQ(TheDebug->MapArea(2), 2);
}

class BankedLoad : public DebugLoad {
 protected:
  void SetUp() override {
    DebugLoad::SetUp();
    // These are globals shared with every other test, so TearDown puts back 0xFF and an empty
    // window.
    BankMode = 0;
    BankWindowLow = 0x8000;
    BankWindowHigh = 0xFFFF;
  }
  void TearDown() override {
    BankMode = 0xFF;
    BankWindowLow = BankWindowHigh = 0;
    DebugLoad::TearDown();
  }
};

// The bank is the address above 16 bits: 0x18000 is bank 01h at 0x8000, inside the window, so it
// prompts. 0x18100 stays in bank 1 and does not prompt again. 0x0100 lies below the window.
// 0x28000 changes to bank 02h. The first prompt's answer writes a byte and is asked again, which
// makes three prompts in all.
TEST_F(BankedLoad, PromptsOncePerBankChangeInsideTheWindow) {
  struct TPrompt {
    std::string Caption, Prompt, Value;
    int Mode;
  };
  std::vector<TPrompt> prompts;
  const TInputQueryHook::TGuard answers(InputQueryHook(), [&](const char* caption, const char* prompt,
                                                              std::string& value, int mode) {
    prompts.push_back({caption, prompt, value, mode});
    if (prompts.size() != 1) return false;
    value = "20h,5Ah";  // writes one byte, then the prompt asks again
    return true;
  });
  TIeeeWriter w;
  w.ModuleBegin("Z80", "banked");
  w.LoadAddress(0x18000).Data(Counting(4, 1)).LoadAddress(0x18100).Data(Counting(4, 1));
  w.LoadAddress(0x0100).Data(Counting(4, 1)).LoadAddress(0x28000).Data(Counting(4, 1));
  w.ModuleEnd();
  Load(w.Bytes());
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[0].Caption, "Change to bank 01h");
  EXPECT_EQ(prompts[0].Prompt, "Address,Value:");
  EXPECT_EQ(prompts[0].Mode, 1);
  EXPECT_EQ(prompts[1].Caption, "Change to bank 01h");
  EXPECT_EQ(Value(prompts[1].Value), "20h,5Ah");
  EXPECT_EQ(prompts[2].Caption, "Change to bank 02h");
  EXPECT_EQ(Value(prompts[2].Value), "20h,5Ah");  // the last answer is offered again
  EXPECT_EQ(Memory(0x20, 1), std::vector<uint8_t>{0x5A});
  // Any message box, whatever its text, fails the test and prints that text.
  for (auto& m : boxes.Messages) ADD_FAILURE() << m.Text;
}

}  // namespace

namespace {

// The sample program as SDCC built it, loaded from its IEEE-695 object file.
TEST_F(DebugLoad, SampleProgramLoadsWithItsCodeSymbolsAndLines) {
  TheDebug->LoadProgram(SAMPLES_DIR "/demo.abs", 1, kIeee695);
  EXPECT_TRUE(boxes.Messages.empty());

  // The code of main as the Intel HEX file has it: ld bc,0000h; ...
  EXPECT_EQ(Memory(0x23D, 3), (std::vector<uint8_t>{0x01, 0x00, 0x00}));
  EXPECT_EQ(Memory(0x0000, 3), (std::vector<uint8_t>{0xC3, 0x00, 0x01}));

  const TSymbolRecord* main = TheSymbols->FindByName("_main", false);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Value(main->Value), 0x23Du);
  const TSymbolRecord* origin = TheSymbols->FindByName("origin", false);
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(Value(origin->Value), 0x8002u);
  // The type index stored with origin must resolve through FindType.
  EXPECT_EQ(TheDebug->FindType(static_cast<uint16_t>(Value(origin->TypeIndex))), 1);

  const TLineEntry* line = TheDebug->FindLineByAddress(0x240);  // counter = add(counter, i);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Value(line->Line), 28u);
  line = TheDebug->FindLineByNumber(0, 19);  // p->x = add(p->x, dx);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Value(line->Address), 0x215u);
  EXPECT_STREQ(TheDebug->GetModule(0)->SourceFile, "demo.c");
  EXPECT_EQ(TheDebug->MainProcName, "_main");
}

}  // namespace
