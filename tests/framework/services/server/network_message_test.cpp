/*
 * Checks the text form of a network message record in both directions, written by ToString and
 * read back by the constructor that takes the text and a flag for the full form. The tests start
 * from one shared record and change the fields they are about.
 */
#include "framework/services/server/network_message.h"

#include <cmath>

#include <gmock/gmock.h>

namespace Ostrik {
namespace {

using Engine::DateTime;

NetworkMessage login_record() {
    // MessageJSON stays unset here, so the compact text has no entry for it.
    NetworkMessage record;
    record.MessageName = "account/login";
    record.MessageStatus = NetworkMessageStatus::Sent;
    record.MessageType = NetworkMessageType::Send;
    record.MessageEncrypted = false;
    record.Time = DateTime(2024, 1, 1, 12, 0, 0).add_milliseconds(250);
    return record;
}

TEST(NetworkMessage, CompactFormHoldsWhatIsSet) {
    EXPECT_EQ(login_record().ToString(),
              "[NetworkMessage: , MessageName=account/login, MessageStatus=Sent, MessageType=Send, "
              "MessageEncrypted=False, ResponseTime=0, Time=2024-01-01 12:00:00.250");
    NetworkMessage no_time = login_record();
    // NaN marks a response time as absent, whereas the 0 in the text above counts as set and is
    // printed.
    no_time.ResponseTime = std::nan("");
    EXPECT_THAT(no_time.ToString(), testing::Not(testing::HasSubstr("ResponseTime")));
    EXPECT_THAT(no_time.ToString(), testing::HasSubstr(", Time="));
}

TEST(NetworkMessage, ParsesItsOwnText) {
    NetworkMessage record = login_record();
    record.MessageJSON = R"({"a":1})";
    record.ResponseTime = 12.5;
    const NetworkMessage read(record.ToString(), false);
    EXPECT_EQ(read.MessageName, "account/login");
    EXPECT_EQ(read.MessageJSON, R"({"a":1})");
    EXPECT_EQ(read.MessageStatus, NetworkMessageStatus::Sent);
    EXPECT_EQ(read.MessageType, NetworkMessageType::Send);
    EXPECT_EQ(read.MessageEncrypted, false);
    EXPECT_EQ(read.ResponseTime, 12.5);
    EXPECT_EQ(read.Time, record.Time);

    record.LogEmptyFields = true;
    // The time cannot be read back from the full form, so it falls back to DateTime::MAX and not
    // to the record's own time.
    EXPECT_EQ(NetworkMessage(record.ToString(), true).Time, DateTime::MAX) << "the full form has no milliseconds";
    EXPECT_FALSE(NetworkMessage("", false).MessageName);
}

}  // namespace
}  // namespace Ostrik
