/*
 * Finds the help label for a control-panel widget by its object name; the context-help click asks
 * this for the clicked widget and then for its parents in turn until one has an answer.
 */
#include "viewer/help/ContextHelpTopics.h"

#include <QHash>

namespace lmv {

std::optional<QString> ControlPanelTopic(const QString& control, bool positionDisplayOn) {
    static const QHash<QString, QString> topics{
        {"chbAutoScroll", "lblHelp202"},      {"lblImagesPerSecond", "lblHelp203"},
        {"prbAccuracy", "lblHelp203"},        {"pnlPosInImage", "lblHelp204"},
        {"lblZoom", "lblHelp205"},            {"imgSSDisabled", "lblHelp697"},
        {"sbtASLeft", "lblHelp206"},          {"sbtASRight", "lblHelp206"},
        {"sbtResetPosition", "lblHelp207"},   {"pnlPosition", "lblHelp211"},
        {"lblInc", "lblHelp208"},             {"sbtMoins", "lblHelp208"},
        {"lblScrollIncrement", "lblHelp208"}, {"sbtPlus", "lblHelp208"},
        {"lblTimer", "lblHelp209"},           {"sbtTimerMoins", "lblHelp209"},
        {"lblScrollTimer", "lblHelp209"},     {"sbtTimerPlus", "lblHelp209"},
        {"imgWarning", "lblHelp1015Q"},       {"imgDD", "lblHelp200"}};
    const auto found = topics.constFind(control);
    // No entry is not an error: the caller goes on to the parent widget.
    if (found == topics.cend()) return std::nullopt;
    // With the display off, pnlPosition answers lblHelp207, the label of sbtResetPosition, instead
    // of its own lblHelp211.
    if (*found == u"lblHelp211" && !positionDisplayOn) return QStringLiteral("lblHelp207");
    return *found;
}

}  // namespace lmv
