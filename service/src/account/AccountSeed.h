#pragma once

class ServiceContext;

// Demo accounts (admin@, listener@, pending@, banned@zefo.test) with the demo password, a dozen
// generated users in every state, and the initial access mode.
void seedAccounts(ServiceContext& context);
