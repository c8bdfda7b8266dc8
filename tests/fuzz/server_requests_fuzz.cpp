#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>

#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/aes.h"
#include "engine/crypto/rsa_key.h"
#include "engine/device/settings.h"
#include "engine/net/uri.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/message_auth.h"
#include "fuzz/fuzz_program.h"
#include "standins/server/qv_protocol.h"
#include "standins/server/server_router.h"
#include "standins/server/server_sessions.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"

using namespace Engine;
using Standins::StandInServer;

namespace {

constexpr std::string_view NEXT_REQUEST = "\n~~~\n";
constexpr std::size_t MOST_REQUESTS = 8;
constexpr std::int64_t NOW = 1'799'150'400;  // 2027-01-05 12:00 UTC
const Bytes AES_KEY(32, 0x11);
const Bytes HMAC_KEY(32, 0x22);

/// Made once: a key pair takes far longer than a request.
const std::string& server_key_xml() {
    static const std::string s_xml = Crypto::RsaKey::generate(2048).to_xml(true);
    return s_xml;
}

/// A folder of content packs with one in it.
const std::filesystem::path& packs_folder() {
    static const std::filesystem::path s_folder = [] {
        const auto folder = Fuzz::run_folder() / "packs";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "group-a.pack") << "pack bytes";
        return folder;
    }();
    return s_folder;
}

struct Fixture {
    explicit Fixture(bool operator_actions)
        : server(Standins::ServerOptions{.operator_actions = operator_actions,
                                         .now = [] { return NOW; },
                                         .packs_folder = packs_folder(),
                                         .kept_cloud_saves = 2,
                                         .kept_events = 20}) {
        Standins::ServerStore& store = server.Context().store;
        store.ensure_table("core_keys", "name TEXT PRIMARY KEY, xml TEXT NOT NULL");
        store.execute("INSERT INTO core_keys (name, xml) VALUES ('server', ?)", {server_key_xml()});
        Standins::ServerSessions& sessions = server.Context().sessions;
        token = sessions.open("fuzz-account", AES_KEY, HMAC_KEY);
        expired = sessions.open("fuzz-other", AES_KEY, HMAC_KEY);
        sessions.expire(expired);
    }

    std::string substitute(std::string text) const {
        text = replace_all(text, "$TOKEN", token);
        text = replace_all(text, "$EXPIRED", expired);
        text = replace_all(text, "$BEARER", bearer);
        return replace_all(text, "$ACCOUNT", "fuzz-account");
    }

    StandInServer server;
    std::string token;
    std::string expired;
    std::string bearer;
};

/// The metrics' bearer token, asked for as the client does.
std::string bearer_token(StandInServer& server) {
    httplib::Request in;
    in.method = "POST";
    in.path = in.target = "/metrics/auth";
    in.body = Json::write(
        ValueMap{{"key", Settings::get("metrics.auth_key")}, {"password", Settings::get("metrics.auth_password")}});
    httplib::Response out;
    server.answer(in, out);
    const auto reply = Json::parse_map(out.body);
    return reply ? (*reply)["access_token"].to_string() : std::string();
}

/// The publisher's envelope around `plain`, under the key of the settings.
std::string envelope(std::string_view plain) {
    const Bytes iv(Crypto::AES_BLOCK_BYTES, 0x33);
    const Bytes cipher = Crypto::aes_cbc_encrypt(to_bytes(Settings::get("publisher.aes_key")), iv, as_bytes(plain));
    return Json::write(ValueMap{{"app", "fuzz"}, {"version", "1"}, {"data", to_base64(iv) + ":" + to_base64(cipher)}});
}

/// The "key" that signs a plain call of this body and query, as the client makes it.
std::string signature(std::string_view body, const std::string& target) {
    std::vector<std::string> items;
    if (const auto members = Json::parse_map(body)) {
        for (const auto& [name, value] : *members) items.push_back(name);
    }
    items.push_back(Ostrik::CryptoUtilities::qv_md5(body));
    for (const auto& [name, value] : Standins::QVProtocol::query_pairs(target)) {
        if (name != "key") items.push_back(value);
    }
    return Ostrik::CryptoUtilities::qv_hash_crypt(std::string("aZ\0", 3), items);
}

/// A reply to a studio call is an error, a signed reply, or, to a sealed call, one sealed with the session's keys.
void check_studio_reply(const httplib::Response& out, bool sealed) {
    if (out.get_header_value("Content-Type") != "application/x-binary") {
        const auto reply = Json::parse_map(out.body);
        if (!reply || !(reply->contains("err") || (reply->contains("data") && reply->contains("key")))) std::abort();
        return;
    }
    const ByteView body = as_bytes(out.body);
    if (!sealed || body.size() < 6 || body[5] != Ostrik::MessageAuth::OUTPUT_SIZE) std::abort();
    const ByteView mac = body.subspan(6, body[5]);
    const ByteView payload = body.subspan(6 + body[5]);
    const Bytes expected = Ostrik::MessageAuth::hmac_sha256(payload, HMAC_KEY);
    if (!std::equal(mac.begin(), mac.end(), expected.begin(), expected.end())) std::abort();
    const auto plain = Ostrik::DataEncryptor::decrypt_with(AES_KEY, payload);
    if (!plain || !Json::parse_map(as_text(*plain))) std::abort();
}

/// One request: "HOW METHOD TARGET", header lines, an empty line and the body.
void send(Fixture& fixture, std::string_view text) {
    const std::size_t end_of_head = std::min(text.find("\n\n"), text.size());
    const std::vector<std::string> lines = split(text.substr(0, end_of_head), '\n');
    std::string body = fixture.substitute(std::string(text.substr(std::min(end_of_head + 2, text.size()))));
    const std::vector<std::string> words = split(lines.front(), ' ', EmptyPieces::Drop);
    if (words.size() < 3) return;
    const std::string& how = words[0];

    httplib::Request in;
    in.method = words[1];
    in.target = fixture.substitute(words[2]);
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const auto colon = lines[index].find(':');
        if (colon == std::string::npos) continue;
        in.headers.emplace(lines[index].substr(0, colon),
                           fixture.substitute(std::string(trim(lines[index].substr(colon + 1)))));
    }
    if (how == "signed") {
        in.target +=
            (in.target.find('?') == std::string::npos ? "?key=" : "&key=") + percent_encode(signature(body, in.target));
    } else if (how == "wrapped") {
        body = envelope(body);
    } else if (how == "sealed" || how == "nonce") {
        std::string token = fixture.token;
        if (how == "nonce") {
            const auto members = Json::parse_map(body);
            const std::string action = members ? (*members)["action"].to_string() : std::string();
            token = fixture.server.Context().sessions.issue_nonce(fixture.token, action);
        }
        const Bytes sealed = Ostrik::DataEncryptor::encrypt_with(AES_KEY, as_bytes(body));
        Bytes mac = {0x00, 0x01};
        const Bytes hmac = Ostrik::MessageAuth::hmac_sha256(sealed, HMAC_KEY);
        mac.insert(mac.end(), hmac.begin(), hmac.end());
        in.headers.emplace("Authorization", "qvst=" + token + ";qvv=" + to_base64(mac));
        in.headers.emplace("Content-Type", "application/x-binary");
        body = std::string(as_text(sealed));
    }
    in.body = std::move(body);
    const std::size_t mark = std::min(in.target.find('?'), in.target.size());
    in.path = percent_decode(std::string_view(in.target).substr(0, mark));
    for (const auto& [name, value] : Standins::QVProtocol::query_pairs(in.target)) in.params.emplace(name, value);

    httplib::Response out;
    fixture.server.answer(in, out);
    if (out.status != -1 && (out.status < 100 || out.status > 599)) std::abort();
    const bool is_studio_call = in.method == "POST" && !fixture.server.Router().find_http(in.method, in.path);
    if (is_studio_call) check_studio_reply(out, how == "sealed" || how == "nonce");
}

}  // namespace

/// What a client may send our server, whichever the endpoint: the input is up to eight requests, apart by a line
/// "~~~", each a line "HOW METHOD TARGET", header lines, an empty line and the body, sent to a server of its own
/// (operator actions on when the input starts with "!"). HOW is "plain" to send it as it stands, "signed" to add
/// the signature of a plain studio call, "sealed" to encrypt the body under a session's keys with its MAC, "nonce"
/// to do so under a nonce for the body's action, and "wrapped" for the publisher's envelope. "$TOKEN", "$EXPIRED"
/// and "$ACCOUNT" stand for a valid and an expired session's token and the valid one's account, "$BEARER" for a
/// token of the metrics. Studio calls are answered in the form that the client checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_started = [] {
        Fuzz::start_program();
        server_key_xml();
        packs_folder();
        return true;
    }();
    (void)s_started;
    std::string_view text = as_text({data, size});
    const bool operator_actions = text.starts_with('!');
    if (operator_actions) text.remove_prefix(1);

    Fixture fixture(operator_actions);
    if (text.find("$BEARER") != std::string_view::npos) fixture.bearer = bearer_token(fixture.server);
    for (std::size_t count = 0; count < MOST_REQUESTS && !text.empty(); ++count) {
        const std::size_t end = std::min(text.find(NEXT_REQUEST), text.size());
        send(fixture, text.substr(0, end));
        text.remove_prefix(std::min(end + NEXT_REQUEST.size(), text.size()));
    }
    return 0;
}
