// In the tests of the editor's widgets the program's resources are the test
// program's own (its data/*.qnrc), handed over before the first test as the
// application object hands over the program's at start-up.
#include <gtest/gtest.h>

#include "editor/bars/ProgramEnvironment.h"
#include "platform/OwnResources.h"

namespace {

class OwnProgramResources : public ::testing::Environment {
public:
    void SetUp() override { LdSetProgramResources(platform::OwnResources()); }
};

[[maybe_unused]] const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new OwnProgramResources);

}  // namespace
