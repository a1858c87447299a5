#include <morvexeditorlib/AbstractVantrel.h>

AbstractVantrel::~AbstractVantrel() = default;
