#include "UpdaterTestSupport.h"

namespace lmv::test {

TPanoramaInfoRecord SampleRecord(const std::string& fileName) {
    TPanoramaInfoRecord record;
    record.FileName = fileName;
    record.DescriptionE = "Lake at dawn%(Valais, Switzerland)";
    record.DescriptionF = "Lac à l'aube%(Valais, Suisse)";
    record.AuthorName = "A. Walker";
    record.WebSite = "https://walker.example";
    record.ShowMap = true;
    record.Latitude = "46.25";
    record.Longitude = "7.5";
    record.MapType = 2;
    record.ZoomLevel = 11;
    record.Marker = false;
    return record;
}

std::string UpToDateParameterText(const TPanoramaInfoRecord& r) {
    return "[Misc]\nImageWidth=600\nScrollTimer=20\n\n"
           "[Author]\nPictureDescriptionE=" + r.DescriptionE + "\nPictureDescriptionF=" + r.DescriptionF +
           "\nName=" + r.AuthorName + "\nE-mail=" + r.EMail + "\nWebSite=" + r.WebSite +
           "\n\n[Map]\nShow=" + (r.ShowMap ? "1" : "0") + "\nLatitude=" + r.Latitude + "\nLongitude=" + r.Longitude +
           "\nType=" + std::to_string(r.MapType) + "\nZoomLevel=" + std::to_string(r.ZoomLevel) +
           "\nMarker=" + (r.Marker ? "1" : "0") + "\n";
}

std::string ReplySection(int n, const TPanoramaInfoRecord& r) {
    std::string picture = r.FileName.substr(0, r.FileName.size() - 4);  // without ".lmv"
    return "[" + std::to_string(n) + "]\nPN=" + picture + "\nDE=" + r.DescriptionE + "\nDF=" + r.DescriptionF +
           "\nN=" + r.AuthorName + "\nW=" + r.WebSite + "\nS=" + (r.ShowMap ? "1" : "0") + "\nLt=" + r.Latitude +
           "\nLg=" + r.Longitude + "\nT=" + std::to_string(r.MapType) + "\nZ=" + std::to_string(r.ZoomLevel) +
           "\nM=" + (r.Marker ? "1" : "0") + "\n";
}

}  // namespace lmv::test
