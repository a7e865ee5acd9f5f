/*
 * Checks how the classroom settings file is read and written. Each value found under [CLASSROOM]
 * is taken when the code accepts it. Anything missing, out of range, malformed, under another
 * section or unparseable leaves the default, and the read still reports kRead. A written file
 * reads back unchanged. A missing file reports kMissing, and a folder in the file's place reports
 * kUnreadable. Writing into a folder that does not exist fails.
 */
#include "classroom/classroom_settings.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

TEST(ClassroomSettings, ReadsWhatIsThereAndKeepsDefaultsForTheRest) {
  struct Case {
    const char* content;
    int port;
    std::string key;
    int max_students;
  };
  for (const Case& c : {
           // The defaults expected here are port 1024, an empty key and 50 students. Ports 0,
           // 65536 and "80x" fall back, and so do student counts 0, 1001 and -3. CRLF line ends
           // are accepted, and keys under another section are ignored.
           Case{"[CLASSROOM]\nPort = 5000\nClassKey = our class\nMaxStudents = 12\n", 5000, "our class", 12},
           Case{"[CLASSROOM]\nClassKey = k\n", 1024, "k", 50},
           Case{"[CLASSROOM]\r\nPort = 2000\r\n", 2000, "", 50},
           Case{"[CLASSROOM]\nPort = 0\nMaxStudents = 0\n", 1024, "", 50},
           Case{"[CLASSROOM]\nPort = 65536\nMaxStudents = 1001\n", 1024, "", 50},
           Case{"[CLASSROOM]\nPort = 80x\nMaxStudents = -3\n", 1024, "", 50},
           Case{"[OTHER]\nPort = 5000\n", 1024, "", 50},
           Case{"\x01\x02 junk", 1024, "", 50},
       }) {
    SCOPED_TRACE(c.content);
    TempDir dir;
    ClassroomSettings settings;
    // Junk content still reports kRead: the status tells whether the file could be opened, not
    // whether any value in it was usable.
    EXPECT_EQ(ReadClassroomSettings(dir.Write("classroom.data", c.content), settings), ReadStatus::kRead);
    EXPECT_EQ(settings.port, c.port);
    EXPECT_EQ(settings.class_key, c.key);
    EXPECT_EQ(settings.max_students, c.max_students);
  }
}

TEST(ClassroomSettings, WrittenSettingsReadBack) {
  TempDir dir;
  ClassroomSettings settings;
  EXPECT_EQ(ReadClassroomSettings(dir / "classroom.data", settings), ReadStatus::kMissing);
  // Both the defaults and a non-default set whose key holds spaces must survive the round trip.
  for (const ClassroomSettings& written : {ClassroomSettings{}, ClassroomSettings{4321, "secret words", 7}}) {
    ASSERT_TRUE(WriteClassroomSettings(dir / "classroom.data", written));
    ClassroomSettings read;
    // Starting from a port no case writes proves the read set the value, rather than the expected
    // value happening to be there already.
    read.port = 1;
    EXPECT_EQ(ReadClassroomSettings(dir / "classroom.data", read), ReadStatus::kRead);
    EXPECT_EQ(read.port, written.port);
    EXPECT_EQ(read.class_key, written.class_key);
    EXPECT_EQ(read.max_students, written.max_students);
  }
  EXPECT_FALSE(WriteClassroomSettings(dir / "no/such/folder/classroom.data", ClassroomSettings{}));
}

TEST(ClassroomSettings, AFolderInThePlaceOfTheFileIsUnreadable) {
  TempDir dir;
  // Writing a file inside makes classroom.data a directory.
  dir.Write("classroom.data/inside", "");
  ClassroomSettings settings;
  EXPECT_EQ(ReadClassroomSettings(dir / "classroom.data", settings), ReadStatus::kUnreadable);
  EXPECT_EQ(settings.port, ClassroomSettings::kDefaultPort);
}

}  // namespace
}  // namespace sonorith
