/* café, 10 €, “quoted” */
char *s = "Ã© stays two letters";
