/*
 * Builds one POST request, sends it and turns whatever comes back into a single result dictionary.
 * `connect` completes the query and data, logs the call, then encrypts or signs the body; the HTTP
 * events lead through `read_reply` or `server_call_failed` to `finish`, which logs and raises the
 * result once. The session token and its renewal flag are static and shared by all calls, so an
 * encrypted call that relies on the token waits in a coroutine while a renewal is pending and then
 * enters `connect` again.
 */
#include "framework/services/server/qv_server_call.h"

#include <limits>

#include "engine/async/routine.h"
#include "engine/async/wait.h"
#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "engine/crypto/hash.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_time.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/http_call.h"
#include "framework/services/server/message_auth.h"
#include "framework/services/server/network_message.h"

namespace Ostrik {
namespace {

using namespace Engine;
using ErrorCode = QVServerCall::ErrorCode;

constexpr std::string_view DATA_KEY = "data";
constexpr std::string_view KEY_KEY = "key";
constexpr std::string_view SERVER_TIME_KEY = "server_time";
constexpr std::string_view DEVICE_TIME_KEY = "device_time";
constexpr std::string_view SESSION_TOKEN_KEY = "session_token";
constexpr std::string_view SUCCESS_KEY = "success";
constexpr std::string_view ERR_KEY = "err";
constexpr std::string_view CODE_KEY = "code";
constexpr std::string_view MSG_KEY = "msg";
constexpr std::string_view BINARY_CONTENT_TYPE = "application/x-binary";
constexpr std::string_view JSON_CONTENT_TYPE = "application/json";
constexpr std::string_view DEVICE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";
// Two bytes of version and four bytes of MAC length, both big-endian.
constexpr std::size_t MAC_HEADER_BYTES = 6;

Value failure(ErrorCode code, std::string message) {
    return ValueMap{{std::string(SUCCESS_KEY), false},
                    {std::string(CODE_KEY), static_cast<int>(code)},
                    {std::string(MSG_KEY), std::move(message)}};
}

// Takes a plain number so that server, HTTP and transport codes without an ErrorCode name can pass
// through unchanged.
Value failure_with_number(int code, std::string message) {
    return ValueMap{
        {std::string(SUCCESS_KEY), false}, {std::string(CODE_KEY), code}, {std::string(MSG_KEY), std::move(message)}};
}

// The caller must have checked that offset + count lies within the bytes. Up to four bytes fit the
// result: 00 00 01 02 gives 1 << 8 | 2 = 258.
std::uint32_t read_big_endian(ByteView bytes, std::size_t offset, int count) {
    std::uint32_t value = 0;
    for (int index = 0; index < count; ++index) value = value << 8 | bytes[offset + static_cast<std::size_t>(index)];
    return value;
}

// A code as the server may send it: a whole number or its digits, within 32 bits.
std::optional<int> to_int32(const Value& value) {
    std::optional<double> number = value.as_number();
    if (!number && value.as_text()) number = parse_double(trim(*value.as_text()));
    // The range is tested before the cast, since converting a double outside the range of int is
    // undefined. NaN fails the comparison with its own floor, infinities fail the limits, and 16.5
    // fails as a fraction, while 16 and " 16 " both give 16.
    if (!number || *number != std::floor(*number) || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

// Matches any part of the name in any case, so "session_token" and "NewPassword" are both secret.
bool is_secret_name(std::string_view name) {
    return contains_ignore_case(name, "token") || contains_ignore_case(name, "password");
}

// What a text that is not JSON may be shown as in logs: it may hold anything, tokens too.
std::string withheld(std::string_view text) {
    return fmt::format("({} characters withheld)", text.size());
}

// The text is parsed first because members can only be removed by name from a parsed value. If
// parsing fails, only the length is shown.
std::string masked_json(std::string_view text) {
    const JsonResult parsed = Json::parse(text);
    return parsed ? Json::write(QVServerCall::without_secrets(parsed.value)) : withheld(text);
}

bool detailed_logs() {
    return Device::IsDebugBuild() || QAToolkit::Instance().IsAvailable();
}

// Always gives a failure with a nonzero code. The message is chosen in this order: the server's
// own msg, the note about an unreadable code, then a text made from the code alone.
QVServerCall::ReplyReading read_error(const ValueMap& reply, const std::string& text) {
    const Value& err = reply.value_or(std::string(ERR_KEY));
    if (!err.IsMap()) {
        return {failure(ErrorCode::MissingErrorCode,
                        "Server returned an 'err' key, but the error value was not a Dictionary."),
                text};
    }
    // Marks "no code given". Zero cannot serve for this, because it is the code of success and a
    // server may really send it.
    constexpr int NO_CODE = std::numeric_limits<int>::min();
    int code = NO_CODE;
    std::string message;
    const Value& code_value = err[CODE_KEY];
    if (!code_value.IsNull()) {
        if (const auto converted = to_int32(code_value)) {
            code = *converted;
        } else {
            // The code stays ErrorParseFailed even when a msg from the server replaces this
            // message below.
            code = static_cast<int>(ErrorCode::ErrorParseFailed);
            message =
                fmt::format("Server returned error code that wasn't convertible to int: '{}'", code_value.to_string());
        }
    }
    const std::string msg = err[MSG_KEY].to_string();
    // The text is built before the code is corrected below. For {"code":0,"msg":"no"} the message
    // still names 0, while the result carries 80010.
    if (!msg.empty()) message = fmt::format("Server returned error message: '{}', error code {}", msg, code);
    if (message.empty()) {
        if (code == NO_CODE) {
            return {failure(ErrorCode::UnknownServerError, "Server returned error, but had no code or msg."), text};
        }
        message = fmt::format("Server returned error code: {}", code);
    }
    // A refusal without a code, or with the code of success, must not read as success to the callers.
    if (code == NO_CODE || code == static_cast<int>(ErrorCode::None))
        code = static_cast<int>(ErrorCode::UnknownServerError);
    return {failure_with_number(code, message), text};
}

// The keyed hash of the reply: the data's member names, then the MD5 text of the reply without its key.
bool signature_matches(const ValueMap& data, std::string_view received_key, std::string_view cut_text) {
    // Only the member names go in one by one, in the order the map yields them; the values are
    // covered by the MD5 of the text. The received key is passed where `sign_plain_body` passes a
    // fresh salt, so that the same hash can be computed again.
    std::vector<std::string> items;
    for (const auto& [name, value] : data) items.push_back(name);
    items.push_back(CryptoUtilities::qv_md5(cut_text));
    const std::string computed = CryptoUtilities::qv_hash_crypt(received_key, items);
    if (Crypto::equal_in_constant_time(as_bytes(computed), as_bytes(received_key))) return true;
    DebugManager::log_error(
        QVServerCall::SYSTEM_LOG_ID,
        fmt::format("server_call_succeeded: Keys failed to match; Key: {0}, Computed: {1}", received_key, computed));
    return false;
}

// The binary reply: version, MAC length, MAC, then the encrypted payload. Gives the reply text or a failure.
std::variant<std::string, Value> read_binary(ByteView body) {
    // This test keeps both header reads within the body and the subtraction below from wrapping
    // around.
    if (body.size() < MAC_HEADER_BYTES) {
        return failure(ErrorCode::DataParseFailed, "Failed to parse the returned data: the message is too short");
    }
    const std::uint32_t version = read_big_endian(body, 0, 2);
    if (version != QVServerCall::ENCRYPTION_VERSION) {
        return failure(ErrorCode::DecryptionVersionMismatch,
                       fmt::format("Encryption version in message '{0}' does not match local version '{1}'", version,
                                   QVServerCall::ENCRYPTION_VERSION));
    }
    const std::uint32_t mac_length = read_big_endian(body, 2, 4);
    // Compares with what is left after the header instead of adding to a length taken from the
    // message, which could overflow where size_t has 32 bits. With a body of 50 bytes 44 are left:
    // a length of 32 leaves 12 bytes of payload, a length of 45 is refused.
    if (body.size() - MAC_HEADER_BYTES < mac_length) {
        return failure(ErrorCode::DataParseFailed,
                       fmt::format("Failed to parse the returned data: MAC length {} is out of bounds",
                                   static_cast<std::int32_t>(mac_length)));
    }
    const ByteView mac = body.subspan(MAC_HEADER_BYTES, mac_length);
    const ByteView payload = body.subspan(MAC_HEADER_BYTES + mac_length);
    // The MAC covers the payload in its encrypted form, so it is checked first and an altered
    // payload is never handed to decryption.
    const Bytes computed = MessageAuth::hmac_sha256(payload, MessageAuth::SigningKey());
    if (!Crypto::equal_in_constant_time(computed, mac))
        return failure(ErrorCode::DecryptionFailed, "Generated HMAC hash did not match received hash.");
    const auto plain = DataEncryptor::decrypt_data(DataEncryptor::ServerRSA(), payload);
    if (!plain) return failure(ErrorCode::DecryptionFailed, "Failed to decrypt the returned data.");
    return std::string(as_text(*plain));
}

}  // namespace

// Neither dictionary pointer is ever null after this; the other methods dereference them without a
// test, and both setters keep the rule.
QVServerCall::QVServerCall(std::string server_url, std::shared_ptr<ValueMap> query_params,
                           std::shared_ptr<ValueMap> server_data, bool encrypt_data, int system_version,
                           std::string secure_call_nonce)
    : m_query_params(query_params ? std::move(query_params) : std::make_shared<ValueMap>()),
      m_server_data(server_data ? std::move(server_data) : std::make_shared<ValueMap>()),
      m_system_version(system_version),
      m_encrypt_data(encrypt_data),
      m_base_server_url(server_url.empty() ? Settings::get("server.url") : std::move(server_url)),
      m_secure_call_nonce(std::move(secure_call_nonce)) {}

void QVServerCall::set_query_params(std::shared_ptr<ValueMap> params) {
    m_query_params = params ? std::move(params) : std::make_shared<ValueMap>();
}

void QVServerCall::set_data(std::shared_ptr<ValueMap> data) {
    m_server_data = data ? std::move(data) : std::make_shared<ValueMap>();
}

// The object must be owned by a shared_ptr, since `shared_from_this` is used on every path that
// sends or waits. A missing "action" sets the name to "Unknown", even after `set_action`; one that
// is neither text nor null leaves the name as it was.
void QVServerCall::connect() {
    const Value& action = m_server_data->value_or("action");
    if (action.as_text()) {
        m_action = *action.as_text();
    } else if (action.IsNull()) {
        m_action = "Unknown";
    }
    // Only encrypted calls without a nonce of their own carry the shared token, so only they wait.
    // This comes before anything is added to the dictionaries, so that the times are those of the
    // real sending.
    if (s_session_token_renew_pending && m_encrypt_data && m_secure_call_nonce.empty()) {
        CoroutineManager::Instance().start_coroutine(this, m_action + ".delayed_call_coroutine",
                                                     delayed_call_coroutine(shared_from_this()));
        return;
    }
    add_query_params();
    // A time already present is kept, so a dictionary that is used for a second call still holds
    // the time of the first.
    if (!m_server_data->contains(DEVICE_TIME_KEY)) {
        m_server_data->insert_or_assign(std::string(DEVICE_TIME_KEY),
                                        NetworkTime::ProjectedDate().to_string(DEVICE_TIME_FORMAT));
    }
    const auto pieces = split(m_action, '/');
    m_source = pieces.empty() ? std::string() : pieces[0];
    // The group is normally the first piece: "user/login" gives "user". Debug actions keep two:
    // "Debug/reset/all" gives "debug/reset".
    if (pieces.size() >= 2 && to_lower_ascii(pieces[0]) == "debug") m_source = "debug/" + pieces[1];

    log_send_record();
    m_send_time = Clock::RealSeconds();
    m_request = std::make_shared<HttpCallRequest>();
    m_request->HttpMethod = HttpMethods::POST;

    if (m_encrypt_data) {
        if (s_session_token.empty()) {
            return early_fail_server_connect(m_request, "Session token is empty.", ErrorCode::InvalidSessionToken);
        }
        // The token travels in the Authorization header, so it is taken out of the body, and with
        // it out of the caller's dictionary. With a nonce the header holds the nonce instead, and
        // the body keeps its token. The removal must come before the JSON is written.
        if (m_secure_call_nonce.empty()) m_server_data->erase(std::string(SESSION_TOKEN_KEY));
        if (!prepare_encrypted_body(*m_request, Json::write(Value(m_server_data)))) {
            return early_fail_server_connect(m_request, "Failed to encrypt the request.", ErrorCode::UnknownError);
        }
    } else {
        // The same string is sent and hashed. Writing the JSON a second time for the signature
        // would rely on both texts being identical.
        const std::string json = Json::write(Value(m_server_data));
        m_request->set_data_str(json);
        m_request->set_header("Content-Type", JSON_CONTENT_TYPE);
        sign_plain_body(json);
    }
    // The URL can only be built now, because signing a plain body adds "key" to the query.
    m_request->set_url_str(build_url());
    m_request->set_header("Accept", JSON_CONTENT_TYPE);

    const auto self = shared_from_this();
    // Both handlers are attached before the request starts, so that no outcome can be missed.
    m_request->on_call_succeeded_event.subscribe(self, &QVServerCall::on_server_call_succeeded);
    m_request->on_call_failed_event.subscribe(self, &QVServerCall::on_server_call_failed);
    m_request->Connect();
}

// Replaces members of the same name, so values that a caller or an earlier `connect` left in the
// shared dictionary do not survive.
void QVServerCall::add_query_params() {
    const auto set = [&](std::string_view name, Value value) {
        m_query_params->insert_or_assign(std::string(name), std::move(value));
    };
    set(m_system_version == 2 ? "app_id" : "appid", Value(AppIDs::InternalCrossPromotionID().value_or("")));
    // The group is sent only for calls with a nonce, and only when the app has one.
    const std::string group = AppIDs::AppGroupID().value_or("");
    if (!m_secure_call_nonce.empty() && !group.empty()) set("app_group_id", group);
    // Whole seconds; the hashed text is the vendor ID directly followed by these digits.
    const auto now = static_cast<std::int64_t>(Clock::UtcNow().to_unix_seconds());
    set("nonce", CryptoUtilities::qv_md5(UserIDs::VendorID() + std::to_string(now)));
    set("revision", AppInfo::ReleaseNumber());
}

// The order is fixed: data names, the MD5 of the JSON, then the query values, each in the order of
// its map. Three data members and five query values make nine items. It must run after
// `add_query_params`, whose values are signed too, and before `build_url`.
void QVServerCall::sign_plain_body(const std::string& json) {
    std::vector<std::string> items;
    items.reserve(m_server_data->size() + m_query_params->size() + 1);
    for (const auto& [name, value] : *m_server_data) items.push_back(name);
    items.push_back(CryptoUtilities::qv_md5(json));
    for (const auto& [name, value] : *m_query_params) items.push_back(value.to_string());
    const std::string hash = CryptoUtilities::qv_hash_crypt(CryptoUtilities::generate_crypt_salt(), items);
    // Stored after the loop, so the new hash is not part of its own input.
    m_query_params->insert_or_assign(std::string(KEY_KEY), hash);
}

// Returns false before touching the request when encryption fails. Otherwise the MAC is made over
// the encrypted bytes, the same order `read_binary` relies on for replies.
bool QVServerCall::prepare_encrypted_body(HttpCallRequest& request, const std::string& json) {
    const auto encrypted = DataEncryptor::encrypt_data(DataEncryptor::ServerRSA(), as_bytes(json));
    if (!encrypted) return false;
    const Bytes mac = MessageAuth::hmac_sha256(*encrypted, MessageAuth::SigningKey());
    // The version as two big-endian bytes, then the MAC without a length: 2 + 32 = 34 bytes, or 48
    // characters of base64. The high byte is written as zero, so this layout holds only versions
    // up to 255.
    Bytes signature = {0x00, static_cast<std::uint8_t>(ENCRYPTION_VERSION)};
    signature.insert(signature.end(), mac.begin(), mac.end());
    const std::string& token = m_secure_call_nonce.empty() ? s_session_token : m_secure_call_nonce;
    request.set_data(*encrypted);
    request.set_header("Authorization", "qvst=" + token + ";qvv=" + to_base64(signature));
    request.set_header("Content-Type", BINARY_CONTENT_TYPE);
    request.set_header("qvinstall_id", UserIDs::InstallID());
    return true;
}

// The values are signed as they stand and sent percent-encoded.
std::string QVServerCall::build_url() const {
    // Each pair brings its own "&", so the query starts with "?&". Names are written as they are;
    // only values are encoded.
    std::string url = m_base_server_url + "?";
    for (const auto& [name, value] : *m_query_params) url += "&" + name + "=" + percent_encode(value.to_string());
    return url;
}

// Holds the call by shared_ptr, which keeps it alive across the waits even if its creator lets go
// of it.
Engine::Routine QVServerCall::delayed_call_coroutine(std::shared_ptr<QVServerCall> call) {
    float remaining = MAX_SESSION_RENEWED_DELAY;
    static const Wait s_check_wait = Wait::seconds(SESSION_RENEW_DELAY_CHECK_TIME);
    while (s_session_token_renew_pending && remaining > 0) {
        co_await s_check_wait;
        // Counts the nominal wait, not the measured time: from 10 seconds in steps of 1 there are
        // at most ten checks.
        remaining -= SESSION_RENEW_DELAY_CHECK_TIME;
    }
    // Reached after the time has run out or the renewal has ended; an ended renewal may still have
    // left no token.
    if (s_session_token_renew_pending || s_session_token.empty()) {
        call->early_fail_server_connect(std::make_shared<HttpCallRequest>(), "Session token is empty.",
                                        ErrorCode::InvalidSessionToken);
        co_return;
    }
    // The pending flag was just seen as false and nothing suspends in between, so `connect` goes
    // on to send instead of waiting again.
    call->connect();
}

// The checks run from the outside in: status, body, decryption, JSON, "err", "data", and for plain
// replies the key. The first that fails decides the code, and only a reply that passes them all
// gets "success" true.
QVServerCall::ReplyReading QVServerCall::read_reply(int status, std::string_view content_type, ByteView body) {
    // Statuses below 404, such as 400 or 403, go on to the body, so an "err" in it can be
    // reported. From 404 up the status itself becomes the code: 503 gives code 503.
    if (status >= static_cast<int>(HttpStatus::NotFound)) {
        return {failure_with_number(
                    status, "Server returned a failed status code of: " + enum_name(static_cast<HttpStatus>(status))),
                {}};
    }
    if (body.empty()) return {failure(ErrorCode::DataMissing, "No data returned from the server."), {}};

    ReplyReading reading;
    // The whole header value must match apart from case and outer spaces; with a parameter after
    // it the body is read as plain text.
    reading.was_binary = equals_ignore_case(trim(content_type), BINARY_CONTENT_TYPE);
    if (reading.was_binary) {
        auto text = read_binary(body);
        if (auto* failed = std::get_if<Value>(&text)) return {*failed, {}, true};
        reading.reply_text = std::move(std::get<std::string>(text));
    } else {
        reading.reply_text = std::string(as_text(body));
    }
    const std::string& text = reading.reply_text;

    // Text that does not parse and JSON that is not an object both end in the failure below.
    const auto reply = Json::parse(text).value.as_map();
    if (!reply) {
        reading.result =
            failure(ErrorCode::DataParseFailed, "Failed to decode the json data. Data string: " + masked_json(text));
        return reading;
    }
    // Read before "data" and "key" are looked for, so an error reply needs neither.
    if (reply->contains(ERR_KEY)) {
        auto error = read_error(*reply, text);
        // `read_error` does not know how the reply was sent, so the flag is carried over here.
        error.was_binary = reading.was_binary;
        return error;
    }
    const Value* data = reply->get(DATA_KEY);
    if (!data) {
        reading.result = failure(ErrorCode::DataKeyMissing, "'Data' key is missing from the returned data.");
        return reading;
    }
    std::shared_ptr<ValueMap> data_map = data->as_map();
    // An empty list counts as an empty dictionary: "data":[] succeeds, while "data":[1] is a type
    // mismatch.
    if (!data_map && data->IsList() && data->Items().empty()) data_map = std::make_shared<ValueMap>();
    if (!data_map) {
        reading.result = failure(ErrorCode::TypeMismatch, "Data returned from server was not a Dictionary.");
        return reading;
    }
    // A binary reply has already been checked through its MAC, so only a plain one needs the key.
    if (!reading.was_binary) {
        const Value* key = reply->get(KEY_KEY);
        if (!key) {
            reading.result = failure(ErrorCode::HashKeyMissing, "'Key' key is missing from the returned data.");
            return reading;
        }
        // The hash is checked over the received text with the key cut out, not over JSON written
        // again, whose spacing or member order could differ.
        const auto cut = extract_key(text);
        const std::string received = key->to_string();
        if (!cut || received.size() != CryptoUtilities::HASH_LENGTH || !signature_matches(*data_map, received, *cut)) {
            reading.result = failure(ErrorCode::KeyMismatch, "Keys failed to match.");
            return reading;
        }
    }
    ValueMap result{{std::string(SUCCESS_KEY), true},
                    {std::string(DATA_KEY), data_map},
                    {std::string(CODE_KEY), 0},
                    {std::string(MSG_KEY), ""}};
    // The time is optional: if it is missing or unreadable the call still succeeds, without this
    // member. The offset is subtracted to get UTC, so 12:00 at +02:00 is stored as 10:00.
    if (const std::string* server_time = (*reply)[SERVER_TIME_KEY].as_text()) {
        if (const auto parsed = DateTimeOffset::parse(*server_time))
            result.insert_or_assign(std::string(SERVER_TIME_KEY), parsed->clock.add_clamped(-parsed->offset));
    }
    reading.result = std::move(result);
    return reading;
}

// The remaining length of 16 is a colon, two quotes and 13 characters of key. In
// {"data":{},"key":"abcdefghijklm"} the match starts at 10, the piece is 6 + 16 = 22 characters
// long, and {"data":{}} is left.
std::optional<std::string> QVServerCall::extract_key(std::string_view reply_text) {
    static constexpr std::string_view WITH_COMMA = ",\"key\"";
    static constexpr std::string_view ALONE = "\"key\"";
    std::size_t start = reply_text.find(WITH_COMMA);
    std::size_t pattern_length = WITH_COMMA.size();
    if (start == std::string_view::npos) {
        // Used when no comma stands before the key, as when it is the first member. A comma after
        // it stays: {"key":"abcdefghijklm","data":{}} becomes {,"data":{}}, which is only hashed
        // and never parsed.
        start = reply_text.find(ALONE);
        pattern_length = ALONE.size();
    }
    if (start == std::string_view::npos) return std::string(reply_text);
    const std::size_t length = pattern_length + KEY_STR_REMAIN_LEN;
    // The piece must hold the colon and a whole quoted key of its own.
    if (reply_text.size() - start < length) return std::nullopt;
    const std::string_view piece = reply_text.substr(start, length);
    if (piece[pattern_length] != ':' || piece[pattern_length + 1] != '"' || piece.back() != '"') return std::nullopt;
    return replace_all(reply_text, piece, "");
}

// Builds new maps and lists instead of removing members in place, because `connect` passes the
// live request data here for logging. A secret member goes with everything below it.
Value QVServerCall::without_secrets(const Value& value) {
    if (const auto map = value.as_map()) {
        ValueMap kept;
        for (const auto& [name, member] : *map) {
            if (!is_secret_name(name)) kept.insert_or_assign(name, without_secrets(member));
        }
        return kept;
    }
    if (const auto list = value.as_list()) {
        ValueList kept;
        for (const Value& item : *list) kept.push_back(without_secrets(item));
        return kept;
    }
    return value;
}

// Success here only means that a response arrived; `read_reply` still decides whether the call
// succeeded.
void QVServerCall::on_server_call_succeeded(const std::shared_ptr<HttpCallResponse>& response) {
    if (!response) return server_call_failed(response, ErrorCode::EmptyResponse);
    const std::string content_type = response->get_header_value("Content-Type").empty()
                                         ? response->get_header_value("content-type")
                                         : response->get_header_value("Content-Type");
    static const Bytes NO_BYTES;
    // A response without data is read as an empty body and so ends as DataMissing.
    const Bytes& body = response->Data() ? *response->Data() : NO_BYTES;
    finish(read_reply(static_cast<int>(response->StatusCode), content_type, body));
}

void QVServerCall::on_server_call_failed(const std::shared_ptr<HttpCallResponse>& response) {
    server_call_failed(response, ErrorCode::CallFailed);
}

void QVServerCall::server_call_failed(const std::shared_ptr<HttpCallResponse>& response, ErrorCode code) {
    if (!response) {
        DebugManager::log_error(SYSTEM_LOG_ID, "server_call_failed: HttpCallResponse object was null!");
        return finish({failure(code, "Was passed a null HttpCallResponse object."), {}, false});
    }
    int number = static_cast<int>(code);
    // The general CallFailed gives way to the transport's own code when there is one: 7 is
    // reported as 7, while 0 leaves 80002. More specific codes are kept.
    if (code == ErrorCode::CallFailed && response->ErrorCode != 0) number = response->ErrorCode;
    finish({failure_with_number(number, response->ErrorStr), {}, false});
}

// Wraps the text in a response of its own, so that a failure before sending is logged and raised
// on the same path as one from the network.
void QVServerCall::early_fail_server_connect(std::shared_ptr<HttpCallRequest> request, std::string text,
                                             ErrorCode code) {
    auto response = std::make_shared<HttpCallResponse>(std::move(request), nullptr);
    response->ErrorStr = std::move(text);
    server_call_failed(response, code);
}

void QVServerCall::finish(const ReplyReading& reading) {
    // The flag is never cleared, so an object reports one result in its life; another call needs a
    // new object.
    if (m_has_finished) return;
    m_has_finished = true;
    log_receive_record(reading);
    // Keeps the object alive until the listeners have returned, even if dropping the request or a
    // listener releases the last other owner.
    const auto self = shared_from_this();
    m_request.reset();
    on_call_finished_event.raise(self, reading.result);
}

// Written before the body is prepared, so a call that then fails early still has a send record.
// Without detailed logs it holds just the type, name and time.
void QVServerCall::log_send_record() const {
    NetworkMessage record;
    record.MessageType = NetworkMessageType::Send;
    record.MessageName = m_action;
    record.Time = Clock::Now();
    if (detailed_logs()) {
        record.MessageURL = m_base_server_url;
        record.MessageJSON = Json::write(without_secrets(Value(m_server_data)));
        record.MessageQueryJSON = Json::write(without_secrets(Value(m_query_params)));
        record.MessageStatus = NetworkMessageStatus::Sent;
        record.MessageSource = m_source;
        record.MessageEncrypted = m_encrypt_data;
    }
    FileLogger::log(record.ToString() + "\n", NETWORK_FILE_LOG_NAME);
}

void QVServerCall::log_receive_record(const ReplyReading& reading) const {
    NetworkMessage record;
    record.MessageType = NetworkMessageType::Receive;
    record.MessageName = m_action;
    record.Time = Clock::Now();
    // Seconds to milliseconds: sent at 12.0 and finished at 12.25 gives 250.
    record.ResponseTime = (Clock::RealSeconds() - m_send_time) * 1000;
    const bool succeeded = reading.result[SUCCESS_KEY].as_bool().value_or(false);
    const std::string result_json = Json::write(without_secrets(reading.result));
    if (detailed_logs()) {
        record.MessageURL = m_base_server_url;
        // A success logs the server's reply with secrets removed; a failure logs the result
        // dictionary, because the reply text may be empty or unreadable.
        record.MessageJSON = succeeded ? masked_json(reading.reply_text) : result_json;
        record.MessageStatus = NetworkMessageStatus::Sent;
        record.MessageSource = m_source;
        // Left unset on failure, since some failures happen before the form of the reply is known.
        if (succeeded) record.MessageEncrypted = reading.was_binary;
    } else {
        // A success is cut down to a bare flag here, but a failure keeps its code and message so
        // that it can be traced without detailed logs.
        record.MessageJSON = succeeded ? std::string(R"({"success":true})") : result_json;
    }
    FileLogger::log(record.ToString() + "\n", NETWORK_FILE_LOG_NAME);
}

}  // namespace Ostrik
