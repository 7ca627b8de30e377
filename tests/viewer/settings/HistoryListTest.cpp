/*
 * Checks the list of pictures opened before, an array of fixed size where an empty name marks a
 * free slot. PushToHistory takes the entry of the picture now open out of the list and puts the
 * one left behind on top, comparing names without regard to case. Open calls it in the order it
 * needs, with the new name set first. RemoveFromHistory counts entries from 1, while the array
 * counts from 0.
 */
#include "viewer/settings/HistoryList.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TOldFileParameters Entry(const std::string& name, int position = 0) {
    TOldFileParameters entry;
    entry.Name = name;
    entry.PositionInImage = position;
    return entry;
}

// Free slots are left out, so the result shows the order of the names but not their slots.
std::vector<std::string> Names(const TOldFiles& history) {
    std::vector<std::string> names;
    for (const auto& entry : history)
        if (!entry.Name.empty()) names.push_back(entry.Name);
    return names;
}

// Opening a picture: the current name is set first, then the one left behind is pushed.
void Open(TOldFiles& history, std::string& current, const std::string& next) {
    // Kept before current is overwritten. It is empty on the first opening, which therefore pushes
    // nothing.
    const std::string left = current;
    current = next;
    PushToHistory(history, current, Entry(left));
}

TEST(HistoryList, OpeningPicturesPushesTheOneLeftBehind) {
    TOldFiles history{};
    std::string current;
    Open(history, current, "/p/A.jpg");
    Open(history, current, "/p/B.jpg");
    Open(history, current, "/p/C.jpg");
    EXPECT_EQ(Names(history), (std::vector<std::string>{"/p/B.jpg", "/p/A.jpg"}));
    // Reopening A takes its entry out and puts C on top.
    Open(history, current, "/p/a.JPG");
    EXPECT_EQ(Names(history), (std::vector<std::string>{"/p/C.jpg", "/p/B.jpg"}));
}

TEST(HistoryList, ReopeningTheCurrentPictureChangesNothing) {
    TOldFiles history{};
    history[0] = Entry("/p/B.jpg", 7);
    // Both names mean the same picture, so it was not left behind.
    PushToHistory(history, "/p/A.jpg", Entry("/p/a.jpg"));
    EXPECT_EQ(Names(history), (std::vector<std::string>{"/p/B.jpg"}));
    EXPECT_EQ(history[0].PositionInImage, 7);
}

TEST(HistoryList, AFullListLosesItsLastEntry) {
    TOldFiles history{};
    // The list is full, so the push moves 1.jpg from slot 0 to 1 and the last name falls off.
    for (int i = 0; i < kHistoryEntries; ++i) history[i] = Entry("/p/" + std::to_string(i + 1) + ".jpg");
    PushToHistory(history, std::string(), Entry("/p/current.jpg", 42));  // the picture is discarded
    EXPECT_EQ(history[0].Name, "/p/current.jpg");
    EXPECT_EQ(history[0].PositionInImage, 42);
    EXPECT_EQ(history[1].Name, "/p/1.jpg");
    EXPECT_EQ(history[10].Name, "/p/10.jpg");
}

TEST(HistoryList, NothingLeftBehindOnlyRemovesTheCurrentEntry) {
    TOldFiles history{};
    history[0] = Entry("/p/A.jpg");
    history[1] = Entry("/p/B.jpg");
    history[2] = Entry("/p/C.jpg");
    PushToHistory(history, "/p/B.jpg", Entry(std::string()));
    EXPECT_EQ(Names(history), (std::vector<std::string>{"/p/A.jpg", "/p/C.jpg"}));
}

TEST(HistoryList, RemoveMovesTheRestUpAndClearKeepsInformationDefaults) {
    TOldFiles history{};
    history[0] = Entry("/p/A.jpg");
    history[1] = Entry("/p/B.jpg");
    history[10] = Entry("/p/K.jpg");
    // Entry 1 is slot 0: K moves from slot 10 to 9.
    RemoveFromHistory(history, 1);
    EXPECT_EQ(history[0].Name, "/p/B.jpg");
    EXPECT_EQ(history[9].Name, "/p/K.jpg");
    EXPECT_TRUE(history[10].Name.empty());
    RemoveFromHistory(history, 0);  // out of range: ignored
    RemoveFromHistory(history, 12);
    EXPECT_EQ(history[0].Name, "/p/B.jpg");
    ClearHistory(history);
    EXPECT_TRUE(Names(history).empty());
    EXPECT_EQ(history[3].PictureInfo.MapType, 1);
    EXPECT_EQ(history[3].PictureInfo.ZoomLevel, 13);
    EXPECT_TRUE(history[3].PictureInfo.Marker);
}

}  // namespace
}  // namespace lmv
