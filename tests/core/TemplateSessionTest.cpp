// The template session: when the file is read again, with one stamp and the state of the last reading.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "text/StatusTexts.h"
#include "workspace/TemplateSession.h"

using namespace kestrovan;
using kestrovan::testing::TempDir;

namespace {

using Look = TemplateSession::Look;

constexpr const char* kCamp = "_v setPos [100, 200, 0];\r\n_w setPos [300, 400, 0];\r\n";
constexpr const char* kMoved = "_v setPos [1100, 1200, 0];\r\n_w setPos [1300, 1400, 0];\r\n// moved\r\n";

TEST(TemplateSession, ReadsAgainWhenTheFileChangedAndAFailureIsSaidOnceToTheWatch)
{
    TempDir dir;
    const std::string path = dir.Write("camp001.sqf", kCamp);
    TemplateSession session;
    ASSERT_TRUE(session.Load(path, {}).ok);
    EXPECT_EQ(session.Template().CenterX(), 200.0f);
    for (const Look look : {Look::Watch, Look::BeforeCopy}) {
        EXPECT_FALSE(session.MustRead(look));
    }

    dir.Write("camp001.sqf", kMoved);
    for (const Look look : {Look::Watch, Look::BeforeCopy}) {
        EXPECT_TRUE(session.MustRead(look));
    }
    const auto revision = session.Revision();
    ASSERT_TRUE(session.Reload({}).ok);
    EXPECT_EQ(session.Template().CenterX(), 1200.0f);
    EXPECT_GT(session.Revision(), revision);
    EXPECT_FALSE(session.MustRead(Look::Watch));

    // A file that no longer reads: the template read before stays. The watch has said so and waits for the next
    // change; a copy tries again, so that it is never made of an older template than the file.
    dir.Write("camp001.sqf", "");
    const Outcome failed = session.Reload({});
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.StatusLine(), status::kCannotReadTemplate);
    EXPECT_EQ(failed.Reason(), path + ": is empty");
    EXPECT_TRUE(session.Loaded());
    EXPECT_EQ(session.Template().CenterX(), 1200.0f);
    EXPECT_FALSE(session.MustRead(Look::Watch));
    EXPECT_TRUE(session.MustRead(Look::BeforeCopy));

    dir.Write("camp001.sqf", kCamp);
    EXPECT_TRUE(session.MustRead(Look::Watch));
    ASSERT_TRUE(session.Reload({}).ok);
    for (const Look look : {Look::Watch, Look::BeforeCopy}) {
        EXPECT_FALSE(session.MustRead(look));
    }

    // A copy that found the file other than the one loaded, its stamp as before: every look reads it.
    session.ReadAgain();
    for (const Look look : {Look::Watch, Look::BeforeCopy}) {
        EXPECT_TRUE(session.MustRead(look));
    }
    ASSERT_TRUE(session.Reload({}).ok);
    EXPECT_FALSE(session.MustRead(Look::Watch));
}

TEST(TemplateSession, AFileThatCannotBeReadLoadsNothing)
{
    TempDir dir;
    TemplateSession session;
    ASSERT_TRUE(session.Load(dir.Write("camp001.sqf", kCamp), {}).ok);
    const auto revision = session.Revision();
    const Outcome missing = session.Load(dir.File("missing.sqf"), {});
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.Reason(), dir.File("missing.sqf") + ": no such file");
    EXPECT_FALSE(session.Loaded());
    EXPECT_EQ(session.Path(), std::string());
    EXPECT_GT(session.Revision(), revision);
    // With nothing loaded there is nothing to read again.
    EXPECT_FALSE(session.MustRead(Look::BeforeCopy));
}

} // namespace
