pragma Singleton
import QtQml

// The model provider's pages the online-AI views open in the browser, each kept once here.
QtObject {
    // Where a user makes the API key the settings ask for.
    readonly property string keyPage: "https://aistudio.google.com/app/apikey"
    // What the provider does with what is sent.
    readonly property string dataUseTerms: "https://ai.google.dev/gemini-api/terms"
    // The free tier's limits and the prices beyond it.
    readonly property string pricingAndQuota: "https://ai.google.dev/gemini-api/docs/pricing"
}
