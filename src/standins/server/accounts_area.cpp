/*
 * Answers the account requests of the server: creating accounts, logging in, renewing and closing
 * sessions, renaming the player and linking social ids. Accounts and links lie in two tables of
 * the store, while sessions are kept by the server context. Creating an account and logging in end
 * in the same reply, which opens a session and carries the server's public key. The client then
 * sends its session keys encrypted for that key, and they are set on the session it was given.
 * Each route names the access it needs when it is registered, and handlers rely on that for the
 * session they read.
 */
#include <fmt/format.h>

#include "engine/core/data/bytes.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/hash.h"
#include "engine/device/settings.h"
#include "framework/services/server/crypto_utilities.h"
#include "standins/server/qv_protocol.h"
#include "standins/server/server_areas.h"
#include "standins/server/server_router.h"
#include "standins/server/server_sessions.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"

namespace Standins {
namespace {

using Engine::ValueMap;
using Ostrik::CryptoUtilities;

// Server codes of the studio protocol.
constexpr int MISSING_DATA = 11;
constexpr int INVALID_DATA = 12;
constexpr int USER_EXISTS = 14;
constexpr int USER_DOESNT_EXIST = 15;
constexpr int TOKEN_INVALID = 17;
constexpr int INVALID_HASH = 28;

constexpr std::size_t MAX_DISPLAY_NAME_LENGTH = 40;
// A token with this text counts as no token, so the id sent with it is not attached.
constexpr std::string_view INVALID_SOCIAL_TOKEN = "Invalid";

/// The sign-in services whose ids an account may carry, by adapter id and request-key prefix.
struct SocialService {
    // The name by which remove_social_link is told which service to unlink.
    std::string_view adapter_id;
    // Starts the request fields and is the key in the links table: "gpgs" reads "gpgs_id" and
    // "gpgs_session_token".
    std::string_view server_key;
};
constexpr SocialService SOCIAL_SERVICES[] = {{"GooglePlayGames", "gpgs"}, {"GameCenter", "gamecenter"}};

// The part of an account row that replies need. Salt and digest are left out on purpose of use:
// only password_matches reads them.
struct User {
    std::string qv_id;
    std::string username;
    std::string player_name;
    std::string player_id;
};

// The registered handlers hold a pointer to this object, so it must neither move nor be destroyed
// while the router can call them.
class AccountsArea {
public:
    explicit AccountsArea(ServerContext& context) : m_context(context), m_store(context.store) {
        m_store.ensure_table("accounts_users",
                             "qv_id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, password_salt BLOB NOT NULL, "
                             "password_digest BLOB NOT NULL, player_name TEXT NOT NULL, player_id TEXT NOT NULL, "
                             "created_at INTEGER NOT NULL");
        // The key covers service and social id, so a social id has one owner at a time, while an
        // account may hold several ids, even of one service.
        m_store.ensure_table("accounts_social_links",
                             "server_key TEXT NOT NULL, social_id TEXT NOT NULL, qv_id TEXT NOT NULL, "
                             "PRIMARY KEY (server_key, social_id)");
    }

    void install(ServerRouter& router) {
        // Turns a member function into a handler the router can keep. The inner lambda copies the
        // method pointer and this, so it does not depend on the local variable.
        const auto bind = [this](ActionReply (AccountsArea::*method)(const ActionRequest&)) {
            return [this, method](const ActionRequest& request) { return (this->*method)(request); };
        };
        router.add_action("account/create", bind(&AccountsArea::create), ActionAccess::Signed);
        router.add_action("account/login", bind(&AccountsArea::login), ActionAccess::Signed);
        router.add_action("account/token_renew", bind(&AccountsArea::renew_token), ActionAccess::ExpiredSession);
        router.add_action("session/keys", bind(&AccountsArea::session_keys), ActionAccess::Session);
        router.add_action("session/start", bind(&AccountsArea::session_start), ActionAccess::Session);
        router.add_action("account/change_display_name", bind(&AccountsArea::change_display_name));
        router.add_action("account/username_check", bind(&AccountsArea::username_check), ActionAccess::Signed);
        router.add_action("account/account_discrepancy", bind(&AccountsArea::account_discrepancy),
                          ActionAccess::Signed);
        router.add_action("account/logout", bind(&AccountsArea::logout));
        router.add_action("account/add_social_link", bind(&AccountsArea::add_social_link));
        router.add_action("debug/account/remove_social_link", bind(&AccountsArea::remove_social_link));
        router.add_action("debug/account/detach_social_account", bind(&AccountsArea::detach_social_account));
    }

private:
    // The client's password is itself a hash of its username; we keep only a salted digest of it.
    static Engine::Bytes digest_of(Engine::ByteView salt, std::string_view password) {
        // Salt first, then password. Stored digests were made in this order, so changing it would
        // lock out existing accounts.
        Engine::Bytes input(salt.begin(), salt.end());
        const auto bytes = Engine::as_bytes(password);
        input.insert(input.end(), bytes.begin(), bytes.end());
        return Engine::Crypto::sha256(input);
    }

    std::string public_key() const {
        const auto numbers = m_context.server_key().to_parameters(false);
        // Base64 has no colon, so the reader can split the two numbers at it without doubt.
        return Engine::to_base64(numbers.modulus) + ":" + Engine::to_base64(numbers.exponent);
    }

    // Picks by hash: a hash of 17 with five names gives index 2. The name is stored when the
    // account is created, so it does not matter that std::hash may give another value in another
    // run.
    std::string default_player_name(std::string_view qv_id) const {
        const auto names = Engine::Settings::get_list("accounts.player_names");
        if (names.empty()) return "Player";
        return names[std::hash<std::string_view>{}(qv_id) % names.size()];
    }

    // The column goes into the SQL text itself, as a placeholder can stand only for a value. Pass
    // only fixed column names from the code; the value is bound and may be anything.
    std::optional<User> user_where(std::string_view column, std::string_view value) const {
        const auto row = m_store.query_one(
            fmt::format("SELECT qv_id, username, player_name, player_id FROM accounts_users WHERE {} = ?", column),
            {std::string(value)});
        if (!row) return std::nullopt;
        return User{sql_text((*row)[0]), sql_text((*row)[1]), sql_text((*row)[2]), sql_text((*row)[3])};
    }

    // An unknown account gives false, the same as a wrong password. The comparison takes equally
    // long wherever the digests differ, so its duration does not tell how much of one was right.
    bool password_matches(std::string_view qv_id, std::string_view password) const {
        const auto row = m_store.query_one("SELECT password_salt, password_digest FROM accounts_users WHERE qv_id = ?",
                                           {std::string(qv_id)});
        if (!row) return false;
        return Engine::Crypto::equal_in_constant_time(digest_of(sql_bytes((*row)[0]), password), sql_bytes((*row)[1]));
    }

    // An empty string means that nobody holds the id.
    std::string owner_of(std::string_view server_key, std::string_view social_id) const {
        const auto row =
            m_store.query_one("SELECT qv_id FROM accounts_social_links WHERE server_key = ? AND social_id = ?",
                              {std::string(server_key), std::string(social_id)});
        return row ? sql_text((*row)[0]) : std::string();
    }

    /// Attaches the social ids that the body carries with a token. One that belongs to another account is left
    /// there, and refused when asked.
    int attach_social_ids(const ValueMap& members, std::string_view qv_id, bool refuse_taken = true) {
        for (const auto& service : SOCIAL_SERVICES) {
            const Engine::Value* id = members.get(fmt::format("{}_id", service.server_key));
            const Engine::Value* token = members.get(fmt::format("{}_session_token", service.server_key));
            const std::string social_id = id ? id->to_string() : std::string();
            const std::string social_token = token ? token->to_string() : std::string();
            if (social_id.empty() || social_token.empty() || social_token == INVALID_SOCIAL_TOKEN) continue;
            const std::string owner = owner_of(service.server_key, social_id);
            // An id that this account already holds passes on to the insert, which replaces the
            // row with an equal one, so linking twice does no harm.
            if (!owner.empty() && owner != qv_id) {
                if (refuse_taken) return USER_EXISTS;
                continue;
            }
            m_store.execute(
                "INSERT OR REPLACE INTO accounts_social_links (server_key, social_id, qv_id) VALUES (?, ?, ?)",
                {std::string(service.server_key), social_id, std::string(qv_id)});
        }
        // Zero means that nothing was refused, also when the body carried no ids at all.
        return 0;
    }

    // Opens a new session at each call. It starts without keys; session_keys sets them later under
    // the token returned here.
    ActionReply logged_in_reply(const User& user) {
        const std::string token = m_context.sessions.open(user.qv_id, {}, {});
        return ActionReply::ok({{"qv_id", user.qv_id},
                                {"username", user.username},
                                {"session_token", token},
                                {"player_name", user.player_name},
                                {"public_key", public_key()},
                                {"player_id", user.player_id}});
    }

    ActionReply create(const ActionRequest& request) {
        const std::string username = request.text("username");
        const std::string password = request.text("password_hash");
        if (username.empty() || password.empty())
            return ActionReply::error(MISSING_DATA, "Username or password missing.");
        std::optional<User> user;
        bool taken = false;
        // Looking up the name and inserting the account form one transaction, so the name cannot
        // be taken between the two. The outcome leaves through the two variables above: either
        // taken is set or user is filled.
        m_store.transaction([&] {
            if (user_where("username", username)) {
                taken = true;
                return;
            }
            const std::string qv_id = Engine::new_guid();
            // A salt of its own for each account, so equal passwords still give different digests.
            const Engine::Bytes salt = CryptoUtilities::get_random_bytes(16);
            user = User{qv_id, username, default_player_name(qv_id), request.text("player_id")};
            m_store.execute(
                "INSERT INTO accounts_users (qv_id, username, password_salt, password_digest, player_name, player_id, "
                "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {qv_id, username, salt, digest_of(salt, password), user->player_name, user->player_id,
                 m_context.now()});
            // A social id that another account holds stays with it; the new account simply goes without.
            attach_social_ids(request.body, qv_id, false);
        });
        // A taken name is not an error: the reply is ok but holds only a suggestion, without a
        // session token.
        if (taken) return ActionReply::ok({{"suggested", suggestion_for(username)}});
        // The user is filled here, as the only path that leaves it empty has set taken and
        // returned above.
        return logged_in_reply(*user);
    }

    // Tries numbers from 2 upwards until one is free: with "ann" and "ann2" in use it gives
    // "ann3". Nothing is reserved, so the suggestion may be gone by the time the client uses it,
    // and create then suggests another.
    std::string suggestion_for(const std::string& username) const {
        for (int number = 2;; ++number) {
            std::string candidate = fmt::format("{}{}", username, number);
            if (!user_where("username", candidate)) return candidate;
        }
    }

    ActionReply login(const ActionRequest& request) {
        const std::string username = request.text("username");
        const std::string password = request.text("password_hash");
        if (username.empty() || password.empty())
            return ActionReply::error(MISSING_DATA, "Username or password missing.");
        const auto user = user_where("username", username);
        if (!user) return ActionReply::error(USER_DOESNT_EXIST, "No such account.");
        if (!password_matches(user->qv_id, password)) return ActionReply::error(INVALID_HASH, "Wrong password.");
        // Runs only after the password has matched. The result is ignored, so a social id that
        // belongs to another account does not stop the login.
        attach_social_ids(request.body, user->qv_id);
        return logged_in_reply(*user);
    }

    ActionReply renew_token(const ActionRequest& request) {
        if (!request.session) return ActionReply::error(TOKEN_INVALID, "Unknown session.");
        // Renewal can fail even for a session that was found; both cases give the same code, so
        // the client handles them alike.
        const auto token = m_context.sessions.renew(request.session->token);
        if (!token) return ActionReply::error(TOKEN_INVALID, "Unknown session.");
        return ActionReply::ok({{"session_token", *token}, {"public_key", public_key()}});
    }

    ActionReply session_keys(const ActionRequest& request) {
        // Each step runs only if the one before gave a value: hex to bytes, decryption with the
        // server's key, then splitting into the AES and HMAC keys. A failure anywhere ends in the
        // one error below and leaves the session's keys as they were.
        const auto wrapped = CryptoUtilities::dehexify_string(request.text("keys"));
        const auto payload = wrapped ? m_context.server_key().decrypt(*wrapped) : std::nullopt;
        const auto keys = payload ? QVProtocol::read_session_keys(*payload) : std::nullopt;
        if (!keys) return ActionReply::error(INVALID_DATA, "The keys cannot be read.");
        // Reads the session without a check, relying on the route's Session access. A route that
        // may come without one needs the test that renew_token makes.
        m_context.sessions.set_keys(request.session->token, keys->aes_key, keys->hmac_key);
        return ActionReply::ok();
    }

    // Changes nothing; the ok tells the client that its request was accepted.
    ActionReply session_start(const ActionRequest&) { return ActionReply::ok(); }

    ActionReply change_display_name(const ActionRequest& request) {
        // Trimmed before the checks, so a name of blanks counts as missing and outer blanks do not
        // count towards the length.
        const std::string name(Engine::trim(request.text("player_name")));
        if (name.empty()) return ActionReply::error(MISSING_DATA, "Name missing.");
        // Counts bytes, not letters: 40 plain ASCII letters pass, but in UTF-8 twenty letters of
        // two bytes each already fill the limit.
        if (name.size() > MAX_DISPLAY_NAME_LENGTH) return ActionReply::error(INVALID_DATA, "Name too long.");
        m_store.execute("UPDATE accounts_users SET player_name = ? WHERE qv_id = ?", {name, request.AccountID()});
        // Returns the name as stored, which may be shorter than the one sent.
        return ActionReply::ok({{"player_name", name}});
    }

    ActionReply username_check(const ActionRequest& request) {
        const std::string username = request.text("username");
        if (username.empty()) return ActionReply::error(MISSING_DATA, "Username missing.");
        // Here "valid_user" means that the name is still free for a new account.
        if (!user_where("username", username)) return ActionReply::ok({{"valid_user", true}});
        return ActionReply::ok({{"valid_user", false}, {"suggested", suggestion_for(username)}});
    }

    // Tells only the accounts that the caller proves to hold, by password.
    ActionReply account_discrepancy(const ActionRequest& request) {
        Engine::ValueList linked;
        const std::string username = request.text("username");
        // An unknown name and a wrong password both give an empty list in an ok reply, so the
        // caller cannot tell them apart. A match gives one entry with the account's id.
        if (const auto user = user_where("username", username);
            user && password_matches(user->qv_id, request.text("password_hash"))) {
            linked.push_back(ValueMap{{"accounts", Engine::ValueList{user->qv_id}}});
        }
        return ActionReply::ok({{"linked_accounts", std::move(linked)}});
    }

    ActionReply logout(const ActionRequest& request) {
        // Ends this one session by its token; the account and its links stay.
        m_context.sessions.close(request.session->token);
        return ActionReply::ok();
    }

    ActionReply add_social_link(const ActionRequest& request) {
        // A missing member becomes an empty value, which is not a map, so it ends in the same
        // error as a member of the wrong type.
        const Engine::Value targets =
            request.body.get("target_accounts") ? *request.body.get("target_accounts") : Engine::Value();
        if (!targets.IsMap()) return ActionReply::error(MISSING_DATA, "No account to link.");
        // The nested map uses the same field names as the body of create or login. Here a taken id
        // is reported instead of passed over.
        if (attach_social_ids(targets.Members(), request.AccountID()) == USER_EXISTS) {
            return ActionReply::error(USER_EXISTS, "That account belongs to another player.");
        }
        return ActionReply::ok();
    }

    ActionReply remove_social_link(const ActionRequest& request) {
        // Adds up the rows deleted over the named services. An unknown adapter id matches no
        // service and adds nothing, and a repeated one finds its rows already gone, so both still
        // end in ok.
        int removed = 0;
        const Engine::Value* targets = request.body.get("target_accounts");
        if (!targets) return ActionReply::error(MISSING_DATA, "No link to remove.");
        // Here the member is a list of adapter ids such as "GooglePlayGames", not the map that
        // add_social_link takes.
        for (const Engine::Value& adapter_id : targets->Items()) {
            for (const auto& service : SOCIAL_SERVICES) {
                if (adapter_id.to_string() != service.adapter_id) continue;
                // Removes each id of that service from the caller's own account, as the row must
                // match both.
                removed += m_store.execute("DELETE FROM accounts_social_links WHERE server_key = ? AND qv_id = ?",
                                           {std::string(service.server_key), request.AccountID()});
            }
        }
        return ActionReply::ok({{"removed", removed}});
    }

    ActionReply detach_social_account(const ActionRequest& request) {
        const std::string social_id = request.text("social_account_id");
        if (social_id.empty()) return ActionReply::error(MISSING_DATA, "Social id missing.");
        // Matches the social id alone, whichever service and account it is stored under, so more
        // than one row may go.
        const int removed = m_store.execute("DELETE FROM accounts_social_links WHERE social_id = ?", {social_id});
        return ActionReply::ok({{"removed", removed}});
    }

    // Both are references, so the context and its store must outlive this object.
    ServerContext& m_context;
    ServerStore& m_store;
};

}  // namespace

void install_accounts(ServerContext& context) {
    // The handlers outlive this call: the area lives as long as the process, like the server's own state.
    static std::vector<std::unique_ptr<AccountsArea>> s_areas;
    // Held through a pointer, so the area keeps its address when the vector grows; the handlers
    // registered next depend on that address.
    auto& area = s_areas.emplace_back(std::make_unique<AccountsArea>(context));
    area->install(context.router);
}

}  // namespace Standins
