/*
 * Checks how entry times are chosen and reused. TimesOfEntry takes a photo's camera time, or a
 * movie's UTC header time shown as local time, or else the modified time, and asks the capture
 * source only for files and only when told to. CaptureTimeCache keeps a read time while the
 * entry's folder, name, size and modified time stay the same. The Modified and Taken columns sort
 * by these times. FakeCaptures answers from a map and counts reads per name.
 */
#include "entry_times.h"

#include <gtest/gtest.h>

#include <map>

#include "item_order.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

// 2021-07-04 12:00:00 UTC; the tests run with TZ=Europe/Berlin (UTC+2 then).
constexpr FileTimeTicks kJuly4Noon = 132'698'736'000'000'000;

class FakeCaptures final : public CaptureTimeSource {
public:
    CaptureTime Read(const CFileItem& entry) override {
        // Counted before the lookup, so names with no configured time show up in the counts too.
        ++reads[entry.name];
        const auto found = times.find(entry.name);
        return found == times.end() ? CaptureTime{} : found->second;
    }
    std::map<std::u16string, CaptureTime> times;
    std::map<std::u16string, int> reads;
};

CFileItem File(std::u16string name, FileTimeTicks modified, uint16_t attributes = 0) {
    CFileItem item(std::move(name), attributes, 0);
    item.modified = modified;
    // Created is one hour before modified: with kJuly4Noon that is 11:00 UTC, which is 13:00 in
    // Berlin, the value the created check expects.
    item.created = modified - 3600 * kTicksPerSecond;
    item.size = 1000;
    return item;
}

TEST(TimesOfEntry, TakesTheCaptureTimeElseTheModifiedTimeAndReadsOnce) {
    FakeCaptures captures;
    const LocalDateTime camera{2020, 1, 2, 3, 4, 5, 6};
    captures.times[u"photo.jpg"].local = camera;
    captures.times[u"movie.mp4"].utc = kJuly4Noon;
    CFileItem photo = File(u"photo.jpg", kJuly4Noon);
    CFileItem movie = File(u"movie.mp4", kJuly4Noon);
    CFileItem plain = File(u"notes.txt", kJuly4Noon);
    CFileItem folder = File(u"album", kJuly4Noon, ATTR_FOLDER);
    const LocalDateTime localNoon{2021, 7, 4, 14, 0, 0, 0};

    EXPECT_EQ(TimesOfEntry(photo, &captures, true).taken, camera);
    // The movie's 12:00 UTC header time comes back as 14:00 local, Berlin being UTC+2 in July.
    EXPECT_EQ(TimesOfEntry(movie, &captures, true).taken, localNoon);
    // With no capture time, the plain file and the folder both fall back to the modified time.
    EXPECT_EQ(TimesOfEntry(plain, &captures, true).taken, localNoon);
    EXPECT_EQ(TimesOfEntry(folder, &captures, true).taken, localNoon);
    EXPECT_EQ(TimesOfEntry(photo, &captures, true).modified, localNoon);
    EXPECT_EQ(TimesOfEntry(photo, &captures, true).created,
              (LocalDateTime{2021, 7, 4, 13, 0, 0, 0}));
    // Three calls on the same photo made one read, and the folder was never handed to the source.
    EXPECT_EQ(captures.reads[u"photo.jpg"], 1);
    EXPECT_EQ(captures.reads[u"album"], 0);

    // Without the capture time asked for, no file is read.
    CFileItem other = File(u"other.jpg", kJuly4Noon);
    TimesOfEntry(other, &captures, false);
    EXPECT_EQ(captures.reads[u"other.jpg"], 0);
}

TEST(CaptureTimeCache, KeepsATimeWhileNameSizeAndModifiedTimeStay) {
    CaptureTimeCache cache;
    CaptureTime time;
    time.local = LocalDateTime{2020, 1, 2, 3, 4, 5, 6};
    const CFileItem photo = File(u"a.jpg", kJuly4Noon);
    cache.Store(u"C:\\photos\\", photo, time);
    ASSERT_NE(cache.Find(u"C:\\photos\\", photo), nullptr);
    EXPECT_EQ(cache.Find(u"C:\\photos\\", photo)->local, time.local);

    CFileItem changed = photo;
    // A changed size, or a modified time one tick later, misses the cache, so a rewritten file is
    // read again.
    changed.size = 1001;
    EXPECT_EQ(cache.Find(u"C:\\photos\\", changed), nullptr);
    changed = photo;
    changed.modified += 1;
    EXPECT_EQ(cache.Find(u"C:\\photos\\", changed), nullptr);
    // Another folder starts afresh.
    EXPECT_EQ(cache.Find(u"C:\\other\\", photo), nullptr);
    // Asking about another folder also dropped the first folder's entry.
    EXPECT_EQ(cache.Find(u"C:\\photos\\", photo), nullptr);
}

TEST(CompareItems, OrdersByModifiedAndByCaptureTime) {
    FakeCaptures captures;
    captures.times[u"b.jpg"].local = LocalDateTime{2019, 1, 1, 0, 0, 0, 0};
    captures.times[u"c.jpg"].local = LocalDateTime{2019, 1, 1, 0, 0, 0, 1};
    VectorFileList list;
    const auto add = [&list](std::u16string name, FileTimeTicks modified, uint16_t attributes) {
        list.Append(std::make_unique<CFileItem>(File(std::move(name), modified, attributes)));
    };
    // Modified times rise c, a, b by one tick each. b and c carry 2019 capture times one
    // millisecond apart, so under Taken they come before a.txt's 2021 modified time.
    add(u"c.jpg", kJuly4Noon + 2, 0);
    add(u"a.txt", kJuly4Noon + 1, 0);  // no capture time: its modified time, 2021
    add(u"b.jpg", kJuly4Noon + 3, 0);
    add(u"dir", kJuly4Noon, ATTR_FOLDER);
    OrderingOptions options;
    options.captures = &captures;
    const auto names = [&list] {
        std::u16string all;
        for (int row = 0; row < list.RowCount(); ++row) all += list.Entry(row).name + u" ";
        return all;
    };
    // Ascending puts the folder first and descending puts it last, for both columns.
    list.SortRows(SortKey(ListColumns::Modified, true), options);
    EXPECT_EQ(names(), u"dir a.txt c.jpg b.jpg ");
    list.SortRows(SortKey(ListColumns::Modified, false), options);
    EXPECT_EQ(names(), u"b.jpg c.jpg a.txt dir ");
    list.SortRows(SortKey(ListColumns::Taken, true), options);
    EXPECT_EQ(names(), u"dir b.jpg c.jpg a.txt ");
    list.SortRows(SortKey(ListColumns::Taken, false), options);
    EXPECT_EQ(names(), u"a.txt c.jpg b.jpg dir ");
    // A column beyond the last orders nothing.
    list.SortRows(SortKey(ListColumns::Count, true), options);
    EXPECT_EQ(names(), u"a.txt c.jpg b.jpg dir ");
}

}  // namespace
}  // namespace norvalex
