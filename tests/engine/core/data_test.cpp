/*
 * Runs the data, number, random and file helpers on ordinary input and on input at the edge of
 * what they accept. Refusals are mostly read from the returned result, which tests as false; a few
 * calls throw instead. The file tests each work in a temporary folder of their own and share no
 * state, and the generators are seeded with constants so that a failing run can be repeated.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/data/json.h"
#include "engine/core/data/ordered_map.h"
#include "engine/core/data/version.h"
#include "engine/core/files.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/temporary_folder.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Json, KeepsOrderAndEscapes) {
    // The second "z" replaces the value but keeps the first one's place, so z is still written
    // before a.
    const auto parsed = Json::parse(R"( {"z": 6.0, "a": ["\u00e9\"\\\n\u0001", 1700000000123], "z": 7} )");
    EXPECT_EQ(Json::write(parsed.value), R"({"z":7,"a":["é\"\\\n\u0001",1700000000123]})");
    EXPECT_EQ(parsed.value["z"].Kind(), Value::Type::Double);
    EXPECT_EQ(parsed.value["a"].Items()[1].as_int64(), 1700000000123);
    // A missing key yields a null value that can itself be indexed, so a chain of lookups needs no
    // check at each step.
    EXPECT_TRUE(parsed.value["missing"]["deeper"].IsNull());
    // What JSON cannot hold is replaced: NAN becomes null, a malformed byte U+FFFD, bytes their
    // Base64 text and a date its ISO form.
    EXPECT_EQ(Json::write(ValueList{NAN, "\xFF", Bytes{1, 2}, DateTime::UNIX_EPOCH}),
              "[null,\"\uFFFD\",\"AQI=\",\"1970-01-01T00:00:00Z\"]");
}

TEST(Json, ErrorsGiveThePlaceButNotTheText) {
    const auto parsed = Json::parse("{\n \"password\": \"secret\" x}");
    // Counted from 1, the stray x is the 23rd character of the second line.
    EXPECT_EQ(parsed.error, "Malformed JSON at line 2, column 23");
    EXPECT_TRUE(parsed.value.IsNull());
    for (const char* text : {"", "[1,]", "{} {}", "1e999", "\"\\ud800\""}) EXPECT_FALSE(Json::parse(text)) << text;
    // The explicit length keeps the zero byte in the text; without it the string would end after
    // the 1 and be valid JSON.
    EXPECT_FALSE(Json::parse(std::string("1\0x", 3)));
}

TEST(Json, RefusesEndlessNesting) {
    EXPECT_THAT(Json::parse(std::string(100000, '[')).error, HasSubstr("too deeply"));
    const Value loop = ValueList();
    // The value shares its list rather than copying it, so the list now contains itself and
    // writing it would have no end.
    loop.as_list()->push_back(loop);
    EXPECT_THROW(Json::write(loop), ArgumentError);
    // Breaks the cycle, since the list would otherwise go on holding itself.
    loop.as_list()->clear();
}

// A map that remembers its lookups by the text's address answers as one that does not, whatever happens between two
// lookups: the same buffer comes to hold another key, entries come and go, and the map is cleared, copied or moved.
// Four slots for eight buffers make the memories collide too.
TEST(OrderedMap, RememberedLookupsAnswerAsFreshOnes) {
    using Remembering = OrderedMap<std::string, int, KeyHash<std::string>, std::equal_to<>, 4>;
    // Both maps get the same changes at each step, so the plain one supplies the expected answer
    // for the lookup that ends the step.
    Remembering map;
    OrderedMap<std::string, int> plain;
    const std::string names[] = {"apple", "pear", "plum", "fig", "quince", std::string(60, 'k'), ""};
    // 64 characters leave room for the longest name, which has 60, so assigning a name does not
    // move the text.
    std::vector<std::string> buffers(8, std::string(64, ' '));
    Random random(27);
    // The upper end of range is excluded, so the size can serve as the bound. The item is returned
    // by reference because the caller overwrites the buffer itself.
    const auto pick = [&](auto& items) -> auto& { return items[random.range(0, static_cast<int>(std::size(items)))]; };
    for (int step = 0; step < 20000; ++step) {
        std::string& buffer = pick(buffers);
        // In place, so that the text keeps its address.
        if (random.range(0, 4) == 0) buffer.assign(pick(names));
        // Of the 20 equally likely actions, 14 change nothing and just look up. Clearing happens
        // in about 1 step of 200 and moving in 1 of 100, which lets the maps fill up in between.
        const int action = random.range(0, 20);
        if (action == 0) {
            map.erase(buffer);
            plain.erase(buffer);
        } else if (action <= 2) {
            map[buffer] = step;
            plain[buffer] = step;
        } else if (action == 3) {
            map.try_emplace(buffer, -step);
            plain.try_emplace(buffer, -step);
        } else if (action == 4 && random.range(0, 10) == 0) {
            map.clear();
            plain.clear();
        } else if (action == 5 && random.range(0, 5) == 0) {
            Remembering moved = std::move(map);
            // A map that was moved from must answer as empty, even for a key whose place it
            // remembered a moment ago.
            EXPECT_EQ(map.value_or(buffer, -1), -1);
            // The entries return by move or by way of a copy. The plain map is left alone, as the
            // contents must come out the same.
            map = random.range(0, 2) ? std::move(moved) : Remembering(moved);
        }
        ASSERT_EQ(map.value_or(buffer, -1), plain.value_or(buffer, -1)) << "step " << step << ": " << buffer;
    }
}

TEST(Bytes, HexAndBase64) {
    // The lengths 0, 1, 2 and 4 cover each kind of padding: in the last case three bytes fill Zm9v
    // and the single 0xFF left over becomes /w==.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xFF", "Zm9v/w=="}};
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(to_base64(as_bytes(plain)), coded);
        EXPECT_EQ(from_base64(coded), to_bytes(plain));
    }
    for (const char* text : {"Zg", "Z===", "Zg=a", "Z!=="}) EXPECT_FALSE(from_base64(text)) << text;
    EXPECT_EQ(to_hex(*from_hex("00Ff1a")), "00ff1a");
    for (const char* text : {"0", "0g", "-1"}) EXPECT_FALSE(from_hex(text)) << text;
    // The fixed 4 and the 8, 9, a or b mark a random UUID.
    EXPECT_THAT(new_guid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST(Version, ComparesByNumber) {
    // Compared as text, 1.28 would come before 1.3; as numbers, 3 is less than 28.
    EXPECT_LT(Version::parse("1.3").value(), Version::parse("1.28").value());
    EXPECT_EQ(Version::parse("1.2.0")->to_string(), "1.2.0");
    for (const char* text : {"1", "1.x", "1.-2", "1.2.3.4.5"}) EXPECT_FALSE(Version::parse(text)) << text;
}

TEST(Numbers, ConversionsAreDefinedEverywhere) {
    EXPECT_EQ(saturate(1e308), INT32_MAX);
    // 2^63 is one more than INT64_MAX, and a plain cast of it would be undefined.
    EXPECT_EQ(saturate<std::int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(saturate(NAN), 0);
    EXPECT_EQ(to_int_or_min(0x1p31), INT32_MIN);
    EXPECT_EQ(round_to_int(2.5), 2);
}

TEST(Random, IntRangesReachAllButTheFarEnd) {
    Random random(1);
    std::set<int> rising, falling;
    for (int i = 0; i < 200; ++i) {
        // The first bound is included and the second is not, in either direction: from 2 down to
        // -1 gives 2, 1 and 0.
        rising.insert(random.range(-1, 2));
        falling.insert(random.range(2, -1));
    }
    EXPECT_THAT(rising, ElementsAre(-1, 0, 1));
    EXPECT_THAT(falling, ElementsAre(0, 1, 2));
    EXPECT_EQ(random.range(4, 4), 4);
}

TEST(Files, WriteListAndRemove) {
    const TemporaryFolder folder;
    const Path file = folder.Path() / "deep" / "a.log";
    ASSERT_TRUE(Files::write_atomic(file, "old"));
    // Replaces the whole content and narrows the access to 0600, which the append that follows
    // must leave as it is.
    ASSERT_TRUE(Files::write_atomic(file, "new", Files::Access::OwnerOnly));
    ASSERT_TRUE(Files::append(file, "er"));
    EXPECT_EQ(*Files::read_text(file), "newer");
    EXPECT_EQ(status(file).permissions(), std::filesystem::perms(0600));

    EXPECT_THAT(*Files::list(folder.Path(), "*", Files::Depth::Recursive), ElementsAre(file));
    EXPECT_THAT(*Files::list(file.parent_path(), "?.*g"), ElementsAre(file));
    EXPECT_TRUE(Files::list(file.parent_path(), "*.txt")->empty());
    // A folder that does not exist lists as empty.
    EXPECT_TRUE(Files::list(folder.Path() / "missing")->empty());

    EXPECT_TRUE(Files::remove(file));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(Files::remove(file));
    EXPECT_THAT(Files::read_text(file).error, HasSubstr("a.log"));
    // The error can be read from a failed result, but taking its value throws.
    EXPECT_THROW(*Files::read_text(file), FileError);
}

TEST(Files, AWriteRemovesWhatAKilledWriterLeft) {
    const TemporaryFolder folder;
    const Path file = folder.Path() / "a.sav";
    // Left by a process that is gone, by one that lives (the first of all), and by another file's writer.
    for (const char* name : {"a.sav.999999999-3.tmp", "a.sav.1-0.tmp", "b.sav.999999999-0.tmp"}) {
        ASSERT_TRUE(Files::write(folder.Path() / name, "half"));
    }
    // The number after the file's name is the writer's process. Linux hands out none as high as
    // 999999999, while process 1 is always running.
    ASSERT_TRUE(Files::write_atomic(file, "whole"));
    EXPECT_THAT(
        *Files::list(folder.Path(), "*.tmp"),
        testing::UnorderedElementsAre(folder.Path() / "a.sav.1-0.tmp", folder.Path() / "b.sav.999999999-0.tmp"));
    EXPECT_EQ(*Files::read_text(file), "whole");
}

TEST(Files, ABoundedReadTakesOnlyARegularFileWithinItsLimit) {
    const TemporaryFolder folder;
    const Path whole = folder.Path() / "whole", pipe = folder.Path() / "pipe", endless = folder.Path() / "endless",
               link = folder.Path() / "link";
    ASSERT_TRUE(Files::write(whole, "four"));
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", endless.c_str()), 0);
    ASSERT_EQ(symlink(whole.c_str(), link.c_str()), 0);
    // The limit is inclusive: four bytes pass with 4 and are refused with 3.
    EXPECT_EQ(*Files::read_bytes(whole, 4), to_bytes("four"));
    EXPECT_EQ(*Files::read_bytes(link, 4), to_bytes("four"));
    // Refused before a byte is read: a pipe that nobody writes to does not hold the reader.
    for (const auto& [path, limit, why] :
         {std::tuple(whole, 3, "more than the 3"), std::tuple(pipe, 100, "not a regular file"),
          std::tuple(endless, 100, "not a regular file"), std::tuple(folder.Path(), 100, "not a regular file"),
          std::tuple(folder.Path() / "missing", 100, "No such file")}) {
        const auto read = Files::read_bytes(path, limit);
        EXPECT_THAT(read.error, HasSubstr(why)) << path;
        EXPECT_TRUE(read.value.empty());
    }
}

TEST(Files, FailedWritesAreReportedAndLeaveNothingBehind) {
    const TemporaryFolder folder;
    ASSERT_TRUE(Files::create_folder(folder.Path() / "taken"));
    EXPECT_FALSE(Files::write_atomic(folder.Path() / "taken", "text"));
    // The listing gives files and not folders, so "taken" is absent and an entry here would be a
    // leftover temporary file.
    EXPECT_TRUE(Files::list(folder.Path())->empty());
    // Every write to /dev/full fails for lack of space.
    EXPECT_FALSE(Files::append("/dev/full", "text"));
}
