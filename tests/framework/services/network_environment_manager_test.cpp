/*
 * Writes small URL configuration files into a sandbox and checks which address the manager picks
 * for a key as the environment changes.
 */
#include "framework/services/server/network_environment_manager.h"

#include "engine/assets/content_files.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

TEST(NetworkEnvironmentManager, ResolvesKeysByEnvironmentAndFallsBackToProduction) {
    const Testing::Sandbox sandbox;
    Engine::ContentFiles::add_root(sandbox.Path());
    const auto put = [&](const char* name, const char* text) {
        Engine::Files::write(sandbox.Path() / "data/NetworkURLConfigurations" / name, text).or_throw();
    };
    // Windows line ends and an empty line must not disturb the reading.
    put("Both.txt", "SystemIdentifier = Both\r\n\r\nProduction = https://p.example\r\nStaging = https://s.example");
    put("One.txt", "SystemIdentifier = One\nProduction = https://one.example\nStaging=https://cramped.example");
    put("Loose.txt", "SystemIdentifier = Loose\n3 = https://number.example\n Production = https://blank.example");
    put("Example.txt", "anything");
    // Capturing starts before the first lookup, since the errors from reading the files are
    // expected during the lookups below.
    const Testing::LogCapture log;

    EXPECT_EQ(NetworkEnvironmentManager::get_current_url("Both"), "https://p.example");
    EXPECT_EQ(NetworkEnvironmentManager::get_current_url("Loose"), "") << "no environment by number or with blanks";
    EXPECT_EQ(log.Errors().size(), 4u) << "the cramped line, the two loose ones, Loose without a Production URL";

    NetworkEnvironmentManager::set_network_environment(EnvironmentType::Staging);
    // Invalid is ignored, so Staging stays in force for the next lookup.
    NetworkEnvironmentManager::set_network_environment(EnvironmentType::Invalid);
    EXPECT_EQ(NetworkEnvironmentManager::get_current_url("Both"), "https://s.example");
    // The Staging line of One has no blanks around its equals sign and was refused, so the
    // Production address steps in.
    EXPECT_EQ(NetworkEnvironmentManager::get_current_url("One"), "https://one.example");
    EXPECT_EQ(NetworkEnvironmentManager::get_current_url("Unknown"), "");
}

}  // namespace
}  // namespace Ostrik
