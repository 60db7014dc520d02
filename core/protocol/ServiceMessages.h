#pragma once
// The shared library's archive, session-list, about-text, database-check and product-update
// messages. The system sends none of them; the factory builds them when one arrives.

// Adds them to the message factory.
bool RegisterServiceMessages();
