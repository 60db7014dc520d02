#pragma once
// The one place that fills the message factory's table: the core's messages first, then each
// catalogue family through its own registration function. The session and the stand-in server
// call it before they receive anything; calling it again changes nothing. False when two
// classes claim the same (type id, response flag).

bool RegisterAllMessages();
