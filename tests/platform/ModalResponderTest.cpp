/*
 * Checks that a modal question goes to the innermost responder in scope, and that a dialog runs
 * for real only when no responder is installed. A scoped responder stays in place for its own
 * lifetime, so the order of construction and destruction within a test decides who answers.
 */
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ModalResponder.h"

namespace lmv {
namespace {

ModalRequest Question(QWidget* window = nullptr) {
    return {"question", "Caption", "Overwrite?", {"Yes", "No"}, window};
}

TEST(ModalResponderTest, WithoutAResponderTheDialogRuns) {
    EXPECT_FALSE(AnswerModal(Question()).has_value());
    QDialog dialog;
    // ExecModal does not return until the dialog is closed, so the closing call is queued first.
    // The zero timer fires once the dialog's event loop runs, and done(3) becomes the 3 returned.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        dialog.done(3);
    });
    EXPECT_EQ(ExecModal(dialog, Question(&dialog)), 3);
}

TEST(ModalResponderTest, TheResponderAnswersWithoutShowingTheDialog) {
    std::vector<ModalRequest> asked;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked.push_back(request);
        return ModalAnswer{2, "/tmp/chosen.lmq"};
    });
    QDialog dialog;
    EXPECT_EQ(ExecModal(dialog, Question(&dialog)), 2);
    EXPECT_FALSE(dialog.isVisible());
    // The answer is also set as the dialog's own result, for code that asks the dialog afterwards.
    EXPECT_EQ(dialog.result(), 2);
    const auto answer = AnswerModal({modal_kind::kOpenFile, "Open", "", {"Lists (*.lmq)"}});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, "/tmp/chosen.lmq");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].window, &dialog);
    EXPECT_EQ(asked[0].choices, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(asked[1].kind, modal_kind::kOpenFile);
}

TEST(ModalResponderTest, ScopesRestoreTheResponderTheyReplaced) {
    const ScopedModalResponder outer([](const ModalRequest&) { return ModalAnswer{1, "outer"}; });
    {
        // A responder may ask a nested question of its own.
        const ScopedModalResponder inner([](const ModalRequest&) {
            // While this responder runs, nested stands in its place, so the question below gets 7
            // from nested instead of calling inner again without end.
            const ScopedModalResponder nested([](const ModalRequest&) { return ModalAnswer{7, "nested"}; });
            return ModalAnswer{AnswerModal(Question())->result, "inner"};
        });
        const auto answer = AnswerModal(Question());
        EXPECT_EQ(answer->result, 7);
        EXPECT_EQ(answer->text, "inner");
    }
    EXPECT_EQ(AnswerModal(Question())->text, "outer");
}

}  // namespace
}  // namespace lmv
