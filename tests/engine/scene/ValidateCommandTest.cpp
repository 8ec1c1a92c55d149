/*
 * Runs the scene validation command on a temporary folder and checks both its exit code and its
 * exact report.
 */
#include "engine/scene/ValidateCommand.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

TEST(ValidateCommand, PrintsEachFailingDocumentAndFailsOnAny) {
    zorv::test::TempDir temp;
    std::filesystem::create_directories(temp.Path() / "scenes");
    std::ofstream(temp.Path() / "scenes/Good.json") << R"({"objects": [{"name": "A"}]})";
    std::ostringstream out;
    EXPECT_EQ(engine::RunValidate(temp.Path(), out), 0);
    EXPECT_EQ(out.str(), "scene documents: 1 checked, 0 failed\n");

    std::ofstream(temp.Path() / "scenes/Bad.json") << R"({"objects": [{"name": "A", "layer": -1}]})";
    // The stream is shared by all runs, so without this reset the next comparison would also see
    // the earlier report.
    out.str("");
    EXPECT_EQ(engine::RunValidate(temp.Path(), out), 1);
    EXPECT_EQ(out.str(),
              "scenes/Bad: /objects/0/layer: layer -1 is outside 0..31\n"
              "scene documents: 2 checked, 1 failed\n");

    out.str("");
    // A root folder that does not exist counts as a failure, not as zero documents checked with
    // success.
    EXPECT_EQ(engine::RunValidate(temp.Path() / "missing", out), 1);
}

}  // namespace
