/*
 * Tests what is read from a path's text alone, without creating the files: the picture that a
 * parameter file belongs to, and the file kind given by an extension.
 */
#include "viewer/picture/FileNames.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(FileNames, ParameterFileNamesItsPicture) {
    // The .lmv ending is dropped, then the last underscore of the file name becomes a dot:
    // my_trip_bmp.lmv turns into my_trip_bmp and then my_trip.bmp. An underscore at the very start
    // is left alone, since replacing it would leave a name of nothing but an extension.
    const struct {
        const char* parameterFile;
        const char* picture;
    } cases[] = {
        {"/pics/Alps_jpg.lmv", "/pics/Alps.jpg"},
        {"/pics/SwissLandscape1_jpg.lmv", "/pics/SwissLandscape1.jpg"},
        {"/pics/Alps_jpg.LMV", "/pics/Alps.jpg"},
        {"/pics/my_trip_bmp.lmv", "/pics/my_trip.bmp"},   // the last underscore counts
        {"/pics/Alps.lmv", "/pics/Alps"},                 // no underscore: no picture extension
        {"/my_pics/Alps.lmv", "/my_pics/Alps"},           // an underscore of the folder never counts
        {"/my_pics/Alps_jpg.lmv", "/my_pics/Alps.jpg"},
        {"_jpg.lmv", "_jpg"},                             // not at the first character
        {"/pics/_jpg.lmv", "/pics/_jpg"},                 // of the file name
    };
    for (const auto& c : cases) EXPECT_EQ(ImageNameFromParameterFile(c.parameterFile), c.picture) << c.parameterFile;
}

TEST(FileNames, KindsByExtensionIgnoringCase) {
    EXPECT_EQ(FileKindOf("/a/b.JPE"), TFileKind::Picture);
    EXPECT_EQ(FileKindOf("/a/b.Bmp"), TFileKind::Picture);
    EXPECT_EQ(FileKindOf("/a/b.lmq"), TFileKind::List);
    EXPECT_EQ(FileKindOf("/a/b.LMZ"), TFileKind::SimplifiedList);
    EXPECT_EQ(FileKindOf("/a/b.lmx"), TFileKind::Export);
    EXPECT_EQ(FileKindOf("/a/b.mp3"), TFileKind::Sound);
    EXPECT_EQ(FileKindOf("/a/b.txt"), TFileKind::Other);
    // A path without an extension gets the same kind as one with an unknown extension.
    EXPECT_EQ(FileKindOf("/a/b"), TFileKind::Other);
}

}  // namespace
}  // namespace lmv
