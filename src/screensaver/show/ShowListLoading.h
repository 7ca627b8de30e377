// The black screen of a panorama show while it reads its list: the list's
// name, then what the reading left out, and the end of a show that has
// nothing it can show. The screen stays alive while a long list is read,
// and Esc or a double click on it ends the show there.
#pragma once

#include <memory>

#include <QElapsedTimer>

class QString;

namespace lmv {

class TSaverServices;
class TfrmLoadingList;
struct TShowOrder;

class TShowListLoading {
public:
    explicit TShowListLoading(TSaverServices& services);
    ~TShowListLoading();
    TShowListLoading(const TShowListLoading&) = delete;
    TShowListLoading& operator=(const TShowListLoading&) = delete;

    // Reads the show's list (its options into the settings, its order into
    // order) into the working list, and says what it left out. False when
    // the show ends here: no picture it can show, or asked to end meanwhile;
    // its exit is then requested.
    bool ReadShowListIntoWorkingList(TShowOrder& order);
    // Every picture failed when it was to be shown: the screen says that the
    // show found none, then the show ends.
    void EndWithNothingToShow();
    // The show's first picture is on the screen.
    void Close();

    // The screen while it shows, else null.
    const TfrmLoadingList* Screen() const { return screen_.get(); }

private:
    void ShowScreen();
    bool KeepsReading();
    // The summary under the list's name, shown for its time or until the
    // show is asked to end.
    void ShowSummary(const QString& summary);
    void WaitShowing(int ms);

    TSaverServices& services_;
    std::unique_ptr<TfrmLoadingList> screen_;
    QElapsedTimer sincePulse_;
};

}  // namespace lmv
