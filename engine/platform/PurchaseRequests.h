// The road between the game's purchase requests and the platform's store layer: the frame loop
// hands the store the purchase requests it drains from the application's queue, and the store's
// answers come back to the application as input messages of their own types.
#pragma once

struct OSMessage;

// Hands a purchase request (history 15, purchase 37, finish 38, item details 39, tracking 40) to
// the store in use; false for any other type.
bool ForwardPurchaseRequest(const OSMessage& message);
// Queues the store's answers as messages for the application, at once on the system timer.
void DeliverPurchaseAnswers();
// False when the store in use has no payment system, so that a purchase it took never gets an answer.
bool PlatformStoreAnswersPurchases();
