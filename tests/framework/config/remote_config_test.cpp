/*
 * Checks how configuration text turns into layers and how the layers resolve into typed values.
 * Most tests go through one helper, which reads a text into a new RemoteConfig and describes what
 * the key "k" ended up as. Tables cover valid text, text that must log exactly one error and text
 * that is passed over in silence. The last test takes a layer to a file and back.
 */
#include "framework/config/layers/remote_config.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using testing::HasSubstr;

/// The type and the text that the key "k" has once the layers are resolved.
std::string resolved(std::string_view layers) {
    RemoteConfig config;
    config.read_buffer("test", "rcfg", layers);
    // Reading the buffer has already resolved the layers. A key that exists but has no text gives
    // "none", unlike one that is absent, which gives "missing".
    const auto elem = config.Registry().find_by_key(Hash::H("k"));
    return elem ? fmt::format("{} {}", elem->type_as_string(), elem->get_string().value_or("none")) : "missing";
}

TEST(RemoteConfig, ResolvesTypesOrdersAndConditions) {
    Testing::LogCapture log;
    // A prefix sets the type; a bare number is a Float. Segments replace the layer's own contents
    // even when their list is empty. The word TRUE in "enabled" outweighs a false prereq, whereas
    // the expression 1 does not. A condition holds from 0.5 on, so 0.4 fails. The higher order
    // wins wherever it is listed: 40 beats 10. With no orders given, the later layer wins, and an
    // entry such as 7 between them is skipped.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"contents":{"int:k":2.5}})", "Int 2"},
        {R"({"contents":{"int:k":true}})", "Int 1"},
        {R"({"contents":{"k":3600}})", "Float 3600"},
        {R"({"contents":{"double:k":"1.5"}})", "Double 1.5"},
        {R"({"contents":{"bool:k":null}})", "Bool false"},
        {R"({"contents":{"string:k":1.3}})", "String none"},
        {R"({"contents":{"stringarray:k":[2,true,null]}})", R"(StringArray ["2","True",""])"},
        {R"({"segments":[],"contents":{"k":1}})", "missing"},
        {R"({"enabled":"TRUE","prereq":"false","contents":{"k":1}})", "Float 1"},
        {R"({"enabled":"1","prereq":"false","contents":{"k":1}})", "missing"},
        {R"({"segments":[{"prereq":"0.4","contents":{"k":1}},{"prereq":"0.5","contents":{"k":2}}]})", "Float 2"},
        {R"([{"order":40,"contents":{"k":1}},{"order":10,"enabled":"1","contents":{"k":2}}])", "Float 1"},
        {R"([{"contents":{"k":1}},7,{"contents":{"k":2}}])", "Float 2"},
        {R"([{"name":"a","order":9},{"order":5,"contents":{"k":1}},{"name":"a","contents":{"k":2}}])", "Float 2"}};
    for (const auto& [layers, value] : cases) EXPECT_EQ(resolved(layers), value) << layers;
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(RemoteConfig, WhatIsMalformedIsLoggedWithoutSecretsAndTheRestIsRead) {
    // One bad part does not take its neighbours with it: an unreadable order or an int of 3e9,
    // beyond the range of 32 bits, is logged and "k" is still read. Arrays are taken whole or not
    // at all, so [1,"x"] leaves no [1] behind. With an unknown prefix the number is read as if it
    // were bare, giving Float 5.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"([{"contents":{"Password":"hunter2")", "Empty array found; config file has errors.\n\ntest", "missing"},
        {" \r\n\t[{\"contents\":{\"k\":1}},", "Empty array found; config file has errors.\n\ntest", "missing"},
        {R"({"segments":3})", "\"segments\"", "missing"},
        {R"({"order":"high","contents":{"k":1}})", "\"order\"", "Float 1"},
        {R"({"enabled":"1 &&","contents":{"k":1}})", "operand", "missing"},
        {R"({"contents":{"odd:k":5}})", "Unknown type of value odd : 5", "Float 5"},
        {R"({"contents":{"odd:Password":"hunter2"}})", "Unknown type of value odd", "missing"},
        {R"({"contents":{"k":{"Password":"hunter2"}}})", "Unknown type of value object", "missing"},
        {R"({"contents":{"int:a":3e9,"k":1}})", "int:a", "Float 1"},
        {R"({"contents":{"intarray:k":[]}})", "intarray:k", "missing"},
        {R"({"contents":{"intarray:k":[1,"x"]}})", "intarray:k", "missing"}};
    for (const auto& [layers, error, value] : cases) {
        Testing::LogCapture log;
        EXPECT_EQ(resolved(layers), value) << layers;
        EXPECT_THAT(log.Errors(),
                    testing::ElementsAre(testing::AllOf(HasSubstr(error), testing::Not(HasSubstr("hunter2")))));
    }
}

// The first character tells an array from one layer; blanks and a byte-order mark before it do not hide it. A text
// that is no layer, or one that does not read, loads nothing and says nothing.
TEST(RemoteConfig, TheFirstCharacterTellsTheKindAndWhatIsNoLayerIsPassedOverSilently) {
    Testing::LogCapture log;
    // A JSON string that contains the text of an array begins with a quote, not a bracket, so it
    // is not unpacked. Unlike a broken array, a broken object logs nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"\xEF\xBB\xBF [{\"contents\":{\"k\":1}}]", "Float 1"},
        {"\n\t [{\"contents\":{\"k\":1}},{\"contents\":{\"k\":2}}]", "Float 2"},
        {"\xEF\xBB\xBF\r\n{\"contents\":{\"k\":3}}", "Float 3"},
        {R"({"contents":{"Password":"hunter2")", "missing"},
        {"42", "missing"},
        {R"("[{\"contents\":{\"k\":1}}]")", "missing"},
        {"", "missing"},
        {"  ", "missing"}};
    for (const auto& [layers, value] : cases) EXPECT_EQ(resolved(layers), value) << layers;
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(RemoteConfig, ALayerIsWrittenAndReadBack) {
    Testing::Sandbox sandbox;
    RemoteConfig config, other;
    const auto layer = config.find_or_create_layer("memory", "a\"b", 3, true);
    auto& contents = config.find_active_segment("a\"b")->Contents;
    // JSON has no number for infinity, so it is written as the text "Infinity" under its float
    // prefix. The key has a colon of its own; only the first one ends the type.
    contents.set_float("x:y", std::numeric_limits<float>::infinity());
    contents.set_bool("on", true);
    // An object has no written form and is left out of the text without an error.
    contents.set_object("thing", "unwritten");

    const std::string text = layer->to_json("", " ", "\n");
    EXPECT_EQ(text, R"({
 "name":"a\"b",
 "description":"",
 "enabled":"",
 "prereq":"",
 "order":3,
 "segments":[
 {
  "segname":"default",
  "prereq":"",
  "contents":{
   "float:x:y":"Infinity",
   "bool:on":true
  } }
 ]
}
)");
    // The mark in front must be dropped on reading, and the file name without its extension
    // becomes the source by which the layer is found.
    Engine::Files::write(RemoteConfig::get_config_save_directory() / "saved.rcfg", "\xEF\xBB\xBF" + text).or_throw();
    other.read_directory("rconfigs", "*.rcfg");
    // Writing the layer that was read back must give the identical text, so name, order, types and
    // the infinity all survive the trip.
    EXPECT_EQ(Engine::deref(other.find_layer_by_source("saved")).to_json("", " ", "\n"), text);
}

}  // namespace
}  // namespace Ostrik
